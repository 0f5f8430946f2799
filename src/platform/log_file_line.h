#pragma once
// The log file's form of one log text: the local time of the write, with
// milliseconds, then the text as it is, ending in exactly one line feed.
// A text that ends in its own line feed gets no second one; line feeds
// within a text stay as they are.
//
//   "2026-12-13 01:23:45.678 SwitchMode:0\n"

#include <string>

#include "platform/clock.h"

namespace platform {

std::string LogFileLine(const std::string& text, const LocalTime& time);

}  // namespace platform
