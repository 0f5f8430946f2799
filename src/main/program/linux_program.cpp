#include "main/program/linux_program.h"

#include <optional>
#include <string>

#include "app/corvane_app.h"
#include "app/corvane_dlg.h"
#include "main/program/client_peer.h"
#include "main/program/program_files.h"
#include "platform/desktop.h"
#include "platform/linux/instance_lock.h"
#include "platform/linux/linux_backends.h"
#include "platform/linux/stop_signals.h"
#include "platform/log.h"
#include "platform/portable/stamped_log.h"

namespace program {

namespace {

// The exit command, as the tray's Exit gives it: settings saved, display
// blanked, the main window's loop ended. False while there is no main
// window to take it (still starting, or already gone).
bool RequestEnd() {
    auto& desktop = platform::CurrentDesktop();
    const std::wstring title = app::kMainWindowTitle;
    const platform::WindowHandle window = desktop.FindWindow(nullptr, &title);
    return window && desktop.PostMessage(window, app::WM_QUIT_REQUEST, 0, 0);
}

}  // namespace

int RunLinuxProgram(const ProgramOptions& options) {
    platform::StampedLog log(options.logFile);
    platform::AddLogSink(&log);
    if (!InstallProgramFiles(options.resources, options.folder, ExistingFiles::Keep)) {
        platform::LogA("corvane: some default files are missing from %s\n", options.folder.c_str());
    }
    // A program already running on this folder is left alone, as the
    // Windows program leaves one running on its desktop.
    std::optional<platform::linuxos::InstanceLock> instance;
    using Lock = platform::linuxos::InstanceLock;
    if (Lock::Take(options.folder / "corvane.lock", instance) == Lock::Result::HeldElsewhere) {
        platform::LogA("corvane: already running with %s; this start ends\n", options.folder.c_str());
        platform::RemoveLogSink(&log);
        return 0;
    }
    auto& backends = platform::linuxos::MakeLinuxBackends(
        {.programFolder = options.folder, .sysRoot = options.sysRoot, .devRoot = options.devRoot});
    platform::InstallBackends(backends.set);
    // Before any other thread starts, so that every thread leaves the stop
    // signals to this one.
    platform::linuxos::StopSignals signals([](int) { return RequestEnd(); });
    platform::LogA("corvane: started; settings and files in %s\n", options.folder.c_str());

    auto peer = MakeClientPeer(options);
    if (peer) peer->Start(platform::CurrentDesktop());
    app::theApp.InitInstance();
    if (peer) peer->Stop();
    backends.hidHost.StopDeviceNotifications();
    signals.Stop();

    const int exitCode = backends.system.ExitCode();
    platform::LogA("corvane: ended, exit code %d\n", exitCode);
    platform::RemoveLogSink(&log);
    return exitCode;
}

}  // namespace program
