// sip-far-end: a baresip for tests to call from and to be called by. It
// starts baresip with the accounts given, connects to its TCP control, then
// sends each line read from the standard input as a command ("dial ADDRESS",
// "hangup", "accept") and prints each call event as a line:
//   TYPE peeruri param
// (a command baresip refuses as "REFUSED reason")
// until the input ends, which ends baresip too. Shell scripts drive it
// through a named pipe and read its events from its output.
//
//   sip-far-end --folder DIR --listen ADDR --account LINE [--account LINE...]

#include <chrono>
#include <cstdio>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sip/baresip_launcher.h"
#include "sip/control_client.h"

namespace {

const char kUsage[] =
    "usage: sip-far-end --folder DIR --listen ADDR --account LINE [--account LINE...]\n"
    "Commands from stdin, one a line (\"dial sip:me@127.0.0.1:5070\", \"hangup\");\n"
    "call events to stdout (\"CALL_ESTABLISHED sip:me@127.0.0.1:5070 ...\").\n";

constexpr int kConnectAttempts = 120;
constexpr auto kConnectPause = std::chrono::milliseconds(500);

std::mutex g_outputMutex;

void Print(const std::string& line) {
    std::lock_guard<std::mutex> lock(g_outputMutex);
    std::cout << line << std::endl;
}

std::string Field(const sip::FlatObject& object, const char* name) {
    const auto it = object.find(name);
    return it == object.end() ? std::string() : it->second;
}

// Call events as "TYPE peeruri param"; a refused command as "REFUSED why",
// so that a script waiting for a call sees why none came.
void PrintMessage(const sip::FlatObject& message) {
    if (Field(message, "response") == "true" && Field(message, "ok") != "true") {
        Print("REFUSED " + Field(message, "data"));
        return;
    }
    if (Field(message, "event") != "true" || Field(message, "class") != "call") return;
    Print(Field(message, "type") + " " + Field(message, "peeruri") + " " + Field(message, "param"));
}

// The setup from the command line; false with the problem printed.
bool ParseArguments(const std::vector<std::string>& arguments, sip::BaresipSetup& setup) {
    for (size_t i = 0; i + 1 < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        const std::string& value = arguments[i + 1];
        if (name == "--folder") {
            setup.folder = value;
        } else if (name == "--listen") {
            setup.sipListen = value;
        } else if (name == "--account") {
            setup.account += (setup.account.empty() ? "" : "\n") + value;
        } else {
            std::cerr << "sip-far-end: unknown argument " << name << "\n";
            return false;
        }
    }
    if (arguments.size() % 2 != 0 || setup.folder.empty() || setup.sipListen.empty() || setup.account.empty()) {
        std::cerr << kUsage;
        return false;
    }
    return true;
}

bool ConnectSoon(sip::ControlClient& control, const sip::HostPort& address) {
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        if (control.Connect(address)) return true;
        std::this_thread::sleep_for(kConnectPause);
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    sip::BaresipSetup setup;
    if (!ParseArguments(std::vector<std::string>(argv + 1, argv + argc), setup)) return 2;
    sip::BaresipLauncher launcher(setup);
    if (!launcher.Start()) {
        std::cerr << "sip-far-end: baresip could not be started in " << setup.folder << "\n";
        return 1;
    }
    sip::ControlClient control(PrintMessage, [] { Print("CONTROL_CLOSED"); });
    int status = 0;
    if (ConnectSoon(control, launcher.Control())) {
        Print("READY");
        for (std::string line; std::getline(std::cin, line);) {
            if (line.empty()) continue;
            const size_t space = line.find(' ');
            const std::string command = line.substr(0, space);
            const std::string params = space == std::string::npos ? std::string() : line.substr(space + 1);
            if (control.Send(command, params).empty()) std::cerr << "sip-far-end: not sent: " << line << "\n";
        }
    } else {
        std::cerr << "sip-far-end: baresip's control never answered\n";
        status = 1;
    }
    control.Stop();
    control.Join();
    launcher.Stop();
    launcher.Join();
    return status;
}
