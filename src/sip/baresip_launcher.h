#pragma once
// Runs baresip as a child process with a configuration we write: its TCP
// control on a free loopback port, the user's account, and audio through
// the sound card named or, without one, a sine tone as microphone and no
// loudspeaker. When baresip ends by itself it is started again after a
// pause that doubles (up to a limit) each time it ends soon after a start.

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "sip/control_client.h"

namespace sip {

struct BaresipSetup {
    // Where the configuration goes; baresip's own files and its log
    // (baresip.log) are kept there too.
    std::filesystem::path folder;
    // The line of baresip's accounts file, e.g.
    // "<sip:me@example.org>;auth_pass=secret" (empty: keep the file there).
    std::string account;
    // An ALSA device such as "plughw:CARD=Device" (empty: no sound card).
    std::string soundCard;
    // The SIP listener, e.g. "127.0.0.1:5070" (empty: baresip's default).
    std::string sipListen;
    std::string program = "baresip";
    uint32_t firstRestartMs = 500;
    uint32_t longestRestartMs = 8000;
};

// The configuration file's text for a setup and a control port.
std::string BaresipConfig(const BaresipSetup& setup, uint16_t controlPort);

class BaresipLauncher {
public:
    explicit BaresipLauncher(BaresipSetup setup);
    ~BaresipLauncher();
    BaresipLauncher(const BaresipLauncher&) = delete;
    BaresipLauncher& operator=(const BaresipLauncher&) = delete;

    // Writes the configuration and starts baresip; false with a log line
    // when either fails.
    bool Start();
    // Ends baresip (it is not started again).
    void Stop();
    void Join();

    HostPort Control() const { return {"127.0.0.1", controlPort_}; }
    // The running baresip's process id (0: none just now).
    int Pid();
    // How many times baresip has been started.
    int Starts();

private:
    bool WriteConfiguration();
    bool Spawn();
    void Watch();

    BaresipSetup setup_;
    uint16_t controlPort_ = 0;
    std::mutex mutex_;
    std::condition_variable wake_;
    int pid_ = 0;
    int starts_ = 0;
    bool stopping_ = false;
    std::thread watcher_;
};

}  // namespace sip
