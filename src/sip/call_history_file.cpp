#include "sip/call_history_file.h"

#include <fstream>
#include <sstream>

#include "platform/log.h"

namespace sip {

std::vector<HistoryRecord> CallHistoryFile::Load() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

bool CallHistoryFile::Append(const HistoryRecord& record) const {
    if (file_.empty()) return true;
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out << Line(record) << '\n';
    out.flush();
    if (!out) {
        platform::LogA("sip: the call history %s cannot be written\n", file_.string().c_str());
        return false;
    }
    return true;
}

std::string CallHistoryFile::Line(const HistoryRecord& r) {
    std::string line = std::to_string(r.timestamp) + " " + std::to_string(r.duration) + " " + r.type + " " +
                       r.status + " " + r.handle;
    if (!r.name.empty() && r.name != r.handle) line += " " + r.name;
    return line;
}

std::vector<HistoryRecord> CallHistoryFile::Parse(const std::string& text) {
    std::vector<HistoryRecord> records;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.find_first_not_of(" \r") == std::string::npos) continue;
        std::istringstream words(line);
        HistoryRecord r;
        if (!(words >> r.timestamp >> r.duration >> r.type >> r.status >> r.handle) || r.duration < 0) {
            platform::LogA("sip: call history line %d is not a call: %s\n", number, line.c_str());
            continue;
        }
        std::getline(words >> std::ws, r.name);
        while (!r.name.empty() && (r.name.back() == '\r' || r.name.back() == ' ')) r.name.pop_back();
        if (r.name.empty()) r.name = r.handle;
        records.push_back(std::move(r));
    }
    return records;
}

}  // namespace sip
