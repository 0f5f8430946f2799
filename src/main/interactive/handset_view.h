#pragma once
// What the interactive view knows of the run, gathered from the transcript
// as its lines come: the handset's light, ringer, status and screen, the
// current mode, the tray icon and tip, and the latest lines themselves.
// (The display itself is read from the program's image when drawn.)
// The lines of some channels are kept out of sight: the display's "screen"
// lines, four a second, would bury the events a person looks for.

#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <string>

namespace interactive {

class HandsetView {
public:
    static constexpr size_t kKeptLines = 1000;

    // One transcript line, "<ms> <channel> <text>"; true when it is shown.
    bool Take(const std::string& line);

    bool LightOn() const { return light_; }
    bool Ringing() const { return ringing_; }
    // "IDLE", "TALK", "ALERT" (CMD_STATUS_*), or "-" before the first.
    const std::string& Status() const { return status_; }
    bool Started() const { return started_; }
    // "MODE_MAIN (1)", or "-" before the first switch.
    const std::string& Mode() const { return mode_; }
    // The tray icon's name and its tip, as the transcript shows them.
    const std::string& TrayIcon() const { return trayIcon_; }
    const std::string& TrayTip() const { return trayTip_; }
    std::optional<int> ExitCode() const { return exitCode_; }
    // The latest lines of the shown channels, oldest first; handset-screen
    // lines keep only the start of their pixels.
    const std::deque<std::string>& Lines() const { return lines_; }

    // Shows or hides a channel's lines, those kept and those to come (the
    // latest kKeptLines of all channels are kept to show again).
    void SetShown(const std::string& channel, bool shown);
    bool Shown(const std::string& channel) const { return !hidden_.contains(channel); }
    const std::set<std::string>& HiddenChannels() const { return hidden_; }

private:
    struct KeptLine {
        std::string channel;
        std::string text;
    };

    void TakeCommand(const std::string& text);
    void TakeTray(const std::string& text);
    static std::string Shortened(const std::string& line, const std::string& channel);

    std::deque<KeptLine> all_;
    std::deque<std::string> lines_;  // the shown channels' lines
    std::set<std::string> hidden_ = {"screen"};

    bool light_ = false;
    bool ringing_ = false;
    bool started_ = false;
    std::string status_ = "-";
    std::string mode_ = "-";
    std::string trayIcon_ = "-";
    std::string trayTip_;
    std::optional<int> exitCode_;
};

}  // namespace interactive
