#pragma once
// How a handset event reads in a transcript, in one place for the simulator
// and the gadget handset, whose transcripts are compared line for line:
//   handset-cmd <NAME> <wp1> <wp2> <wp3>             (parameters decimal)
//   handset-screen <line> <upper hex> <lower hex>    (128 column bytes each)
// A report the handset does not recognise makes no line.

#include <optional>
#include <string>

#include "world/handset_report_decoder.h"

namespace world {

struct HandsetEventLine {
    std::string channel;
    std::string text;
};

std::optional<HandsetEventLine> TranscriptLineOf(const HandsetEvent& event);

}  // namespace world
