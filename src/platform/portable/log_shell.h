#pragma once
// A shell for a desktop without a notification area the program can use:
// what the tray icon would show and what a message box would say go to the
// log instead, so that the program's state can still be followed. It says it
// has a tray, so the program keeps its icon and tip up to date.

#include "platform/shell.h"

namespace platform {

class LogShell final : public Shell {
public:
    uint32_t MajorVersion() override { return kTrayShellVersion; }
    bool NotifyIcon(NotifyIconMessage message, const NotifyIconData& data) override;
    void TrackPopupMenu(const std::vector<MenuItem>&, WindowHandle) override {}
    // Logged; answers as if the box were closed (0).
    int MessageBox(const std::wstring& text, const std::wstring& caption, uint32_t flags) override;

private:
    static constexpr uint32_t kTrayShellVersion = 5;
};

}  // namespace platform
