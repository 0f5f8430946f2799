#pragma once
// The system as the Linux program sees it.
//
// The program keeps its files (settings, language files, tones) in the
// folder of its executable. On Linux they live in the user's configuration
// folder instead, so the path this system reports for the executable is a
// name inside that folder; the installed program itself stays where the
// package put it.
//
// The program's end is left to its main, which joins every thread:
// TerminateProcess records the code and returns (the exit command that calls
// it has already ended the main window's loop).

#include <atomic>
#include <filesystem>

#include "platform/system.h"

namespace platform::linuxos {

class LinuxSystem final : public System {
public:
    explicit LinuxSystem(const std::filesystem::path& programFolder);
    std::optional<std::wstring> ExecutablePath() override { return executable_; }
    void TerminateProcess(int exitCode) override { exitCode_ = exitCode; }
    bool IsVistaOrLater() override { return true; }

    // The code TerminateProcess was given, 0 when it was not called.
    int ExitCode() const { return exitCode_; }

private:
    std::wstring executable_;
    std::atomic<int> exitCode_{0};
};

}  // namespace platform::linuxos
