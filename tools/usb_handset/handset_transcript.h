#pragma once
// The gadget handset's transcript: the simulator's "<ms> <channel> <text>"
// lines, timed by the program's own clock, each written to the outputs (the
// transcript file, standard output) the moment it is added so that a reader
// can follow a run as it happens, and waits for lines still to come.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "main/sim/transcript.h"

namespace usbhandset {

// Lines of one channel whose text starts with the given words, word for
// word: "CMD_RING" matches "CMD_RING 4 0 0" but not "CMD_RING_STOP 0 0 0".
struct LineMatch {
    std::string channel;
    std::string words;  // joined by single blanks; empty: any text

    // text: the channel's text of a line ("CMD_RING 4 0 0").
    bool Matches(const std::string& text) const;
    // line: a whole transcript line, time stamp first.
    bool MatchesLine(const std::string& line) const;
    std::string Describe() const;  // "handset-cmd CMD_RING"
};

class HandsetTranscript {
public:
    explicit HandsetTranscript(std::function<uint64_t()> nowMs);

    // Gets every line from now on, flushed line by line.
    void AddOutput(std::ostream& out);
    void Add(const std::string& channel, const std::string& text);

    std::vector<std::string> Lines() const { return transcript_.Lines(); }
    size_t Count(const LineMatch& match) const;
    // The first whole line that matches, if any.
    std::optional<std::string> FirstMatch(const LineMatch& match) const;
    // Waits until `count` lines in all match; false when limitMs of real
    // time pass first.
    bool Await(const LineMatch& match, size_t count, uint64_t limitMs);

private:
    mutable std::mutex mutex_;  // held across adding and writing out, for the lines' order
    std::condition_variable added_;
    sim::Transcript transcript_;
    std::vector<std::ostream*> outputs_;
};

}  // namespace usbhandset
