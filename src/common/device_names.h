#pragma once
// The handset's playback and recording device names, at most 49 characters
// each. Written by the user-interface thread, read by the key-event thread.

#include <cstddef>

#include "common/shared_text.h"

namespace common {

constexpr size_t kDeviceNameChars = 50;  // terminator included

class DeviceName final : public SharedText {
public:
    DeviceName() : SharedText(kDeviceNameChars - 1) {}
};

extern DeviceName g_OutDeviceName;
extern DeviceName g_InDeviceName;

}  // namespace common
