#pragma once
// The SIP phone's call history, kept across runs: a text file, one ended
// call a line, appended as each call ends,
//
//     <timestamp> <duration> <type> <status> <handle> [<display name>]
//
// with the timestamp in seconds since 1970 (local time, as the client API
// gives it), the duration in seconds, type and status in the client API's
// words (INCOMING_P2P, OUTGOING_PSTN, ...; FINISHED, MISSED, ...). A line
// that does not read so is logged and passed over.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace sip {

struct HistoryRecord {
    int64_t timestamp = 0;
    int duration = 0;
    std::string type;
    std::string status;
    std::string handle;
    std::string name;
};

class CallHistoryFile {
public:
    explicit CallHistoryFile(std::filesystem::path file) : file_(std::move(file)) {}

    // The records in the order they ended; none when there is no file.
    std::vector<HistoryRecord> Load() const;
    // False (with a log line) when the file cannot be written.
    bool Append(const HistoryRecord& record) const;

    static std::vector<HistoryRecord> Parse(const std::string& text);
    static std::string Line(const HistoryRecord& record);

private:
    std::filesystem::path file_;
};

}  // namespace sip
