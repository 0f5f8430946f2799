#pragma once
// The call a test expects a list to hold. A list without it fails the test
// with the call's id; dereferencing the empty result instead would be
// undefined behaviour that may pass, crash or read garbage.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "skype/call_list.h"

inline skype::CCallObject FoundCall(const skype::CCallListBase& list, const std::string& callId) {
    const std::optional<skype::CCallObject> call = list.FindCall(callId);
    if (!call) {
        ADD_FAILURE() << "the list holds no call " << callId;
        return {};
    }
    return *call;
}
