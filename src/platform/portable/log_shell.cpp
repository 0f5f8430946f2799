#include "platform/portable/log_shell.h"

#include "platform/log.h"

namespace platform {

namespace {

std::wstring IconText(const IconRef& icon) {
    switch (icon.kind) {
        case IconRef::Kind::Resource:
            return L"icon " + std::to_wstring(icon.id);
        case IconRef::Kind::Standard:
            return icon.id == IDI_HAND ? L"error icon" : icon.id == IDI_ASTERISK ? L"information icon" : L"system icon";
        default:
            return L"no icon";
    }
}

}  // namespace

bool LogShell::NotifyIcon(NotifyIconMessage message, const NotifyIconData& data) {
    switch (message) {
        case NotifyIconMessage::Add:
            LogW(L"Tray (not shown): %ls, \"%ls\"", IconText(data.icon).c_str(), data.tip.c_str());
            break;
        case NotifyIconMessage::Modify:
            if (data.flags & (NIF_ICON | NIF_TIP)) {
                LogW(L"Tray (not shown): now %ls, \"%ls\"", IconText(data.icon).c_str(), data.tip.c_str());
            }
            break;
        case NotifyIconMessage::Delete:
            LogW(L"Tray (not shown): removed");
            break;
    }
    return true;
}

int LogShell::MessageBox(const std::wstring& text, const std::wstring& caption, uint32_t) {
    LogW(L"Message (not shown): %ls: %ls", caption.c_str(), text.c_str());
    return 0;
}

}  // namespace platform
