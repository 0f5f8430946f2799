#include "usb_handset/handset_transcript.h"

#include <algorithm>
#include <chrono>

namespace usbhandset {

bool LineMatch::Matches(const std::string& text) const {
    if (words.empty() || text == words) return true;
    return text.size() > words.size() && text.compare(0, words.size(), words) == 0 && text[words.size()] == ' ';
}

// "<ms> <channel>", then " <text>" unless the text is empty.
bool LineMatch::MatchesLine(const std::string& line) const {
    const size_t channelAt = line.find(' ');
    if (channelAt == std::string::npos || line.compare(channelAt + 1, channel.size(), channel) != 0) return false;
    const size_t textAt = channelAt + 1 + channel.size();
    if (textAt == line.size()) return words.empty();
    return line[textAt] == ' ' && Matches(line.substr(textAt + 1));
}

std::string LineMatch::Describe() const { return words.empty() ? channel : channel + " " + words; }

HandsetTranscript::HandsetTranscript(std::function<uint64_t()> nowMs) : transcript_(std::move(nowMs)) {}

void HandsetTranscript::AddOutput(std::ostream& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    outputs_.push_back(&out);
}

void HandsetTranscript::Add(const std::string& channel, const std::string& text) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        transcript_.Add(channel, text);
        const std::string line = transcript_.LinesFrom(transcript_.Size() - 1).front();
        for (std::ostream* out : outputs_) *out << line << '\n' << std::flush;
    }
    added_.notify_all();
}

size_t HandsetTranscript::Count(const LineMatch& match) const {
    const auto lines = transcript_.Lines();
    return static_cast<size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& line) { return match.MatchesLine(line); }));
}

std::optional<std::string> HandsetTranscript::FirstMatch(const LineMatch& match) const {
    for (const std::string& line : transcript_.Lines()) {
        if (match.MatchesLine(line)) return line;
    }
    return std::nullopt;
}

bool HandsetTranscript::Await(const LineMatch& match, size_t count, uint64_t limitMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    std::unique_lock<std::mutex> lock(mutex_);
    return added_.wait_until(lock, deadline, [&] { return Count(match) >= count; });
}

}  // namespace usbhandset
