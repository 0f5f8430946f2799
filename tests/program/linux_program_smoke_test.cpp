// The program itself, run as a user would run it, on a sysfs and /dev of the
// test's own with no handset in them.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace {

// Generous: the program starts and ends in milliseconds.
constexpr int kOutputWaitMs = 60000;

class RunningProgram {
public:
    explicit RunningProgram(const std::vector<std::string>& arguments) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return;
        output_ = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (::posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
    }
    ~RunningProgram() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (output_ >= 0) ::close(output_);
    }

    bool Started() const { return pid_ > 0 && output_ >= 0; }

    // Reads its output until `text` has appeared in it; false at its end
    // or when nothing comes for a long while.
    bool ReadUntil(const std::string& text) {
        while (output.find(text) == std::string::npos) {
            pollfd fd{output_, POLLIN, 0};
            if (::poll(&fd, 1, kOutputWaitMs) <= 0) return false;
            char buffer[4096];
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n <= 0) {
                ended_ = true;
                return false;
            }
            output.append(buffer, static_cast<size_t>(n));
        }
        return true;
    }

    bool Signal(int signal) const { return ::kill(pid_, signal) == 0; }

    // Reads the rest of its output and its exit status; a program that does
    // not end is killed.
    int Wait() {
        ReadUntil(std::string(1, '\0'));
        if (!ended_) ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    std::string output;

private:
    pid_t pid_ = -1;
    int output_ = -1;
    bool ended_ = false;  // its output reached its end
};

// The program's command line on a sysfs and /dev without a handset.
std::vector<std::string> ProgramOn(const testing_support::TempFolder& folder) {
    std::filesystem::create_directories(folder.Path() / "sys" / "class" / "hidraw");
    std::filesystem::create_directories(folder.Path() / "dev");
    return {CORVANE_LINUX_PROGRAM, "--config", (folder.Path() / "config").string(), "--sysfs-root",
            (folder.Path() / "sys").string(), "--dev-root", (folder.Path() / "dev").string()};
}

TEST(LinuxProgramSmokeTest, EndsCleanlyOnEachStopSignal) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        testing_support::TempFolder folder;
        const auto config = folder.Path() / "config";
        RunningProgram program(ProgramOn(folder));
        ASSERT_TRUE(program.Started());
        ASSERT_TRUE(program.ReadUntil("corvane: started; settings and files in " + config.string())) << program.output;
        // The main window may not be up yet: the request waits for it.
        ASSERT_TRUE(program.Signal(signal));
        const int status = program.Wait();
        EXPECT_TRUE(WIFEXITED(status)) << program.output;
        EXPECT_EQ(WEXITSTATUS(status), 0) << program.output;
        EXPECT_NE(program.output.find("Signal " + std::to_string(signal) + ": ending"), std::string::npos);
        EXPECT_NE(program.output.find("Received quit message"), std::string::npos) << program.output;
        EXPECT_NE(program.output.find("corvane: ended, exit code 0"), std::string::npos) << program.output;
        // The first run installed the defaults, and the exit command saved
        // the settings into them.
        EXPECT_TRUE(std::filesystem::exists(config / "Language" / "Eng.ini"));
        EXPECT_NE(folder.Read("config/Corvane.ini").find("VAL_AUDIO_OUT_VOLUME"), std::string::npos);
    }
}

// A second start on the same folder leaves the first one alone.
TEST(LinuxProgramSmokeTest, SecondStartEndsAtOnce) {
    testing_support::TempFolder folder;
    RunningProgram first(ProgramOn(folder));
    ASSERT_TRUE(first.ReadUntil("corvane: started")) << first.output;
    RunningProgram second(ProgramOn(folder));
    const int secondStatus = second.Wait();
    EXPECT_EQ(WEXITSTATUS(secondStatus), 0);
    EXPECT_NE(second.output.find("corvane: already running with"), std::string::npos) << second.output;
    EXPECT_EQ(second.output.find("corvane: started"), std::string::npos) << second.output;
    ASSERT_TRUE(first.Signal(SIGTERM));
    EXPECT_EQ(WEXITSTATUS(first.Wait()), 0);
    EXPECT_NE(first.output.find("corvane: ended, exit code 0"), std::string::npos) << first.output;
}

TEST(LinuxProgramSmokeTest, HelpAndBadArguments) {
    RunningProgram help({CORVANE_LINUX_PROGRAM, "--bogus"});
    ASSERT_TRUE(help.Started());
    const int status = help.Wait();
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(help.output.find("corvane: unknown argument --bogus\nusage: corvane"), std::string::npos) << help.output;
}

}  // namespace
