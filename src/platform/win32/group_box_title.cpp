#include "platform/win32/group_box_title.h"

namespace platform::win32 {

namespace {

constexpr wchar_t kMargin = L' ';

}  // namespace

std::wstring GroupBoxWindowText(const std::wstring& title) {
    return title.empty() ? title : kMargin + title + kMargin;
}

std::wstring GroupBoxTitle(const std::wstring& windowText) {
    const bool framed = windowText.size() >= 2 && windowText.front() == kMargin && windowText.back() == kMargin;
    return framed ? windowText.substr(1, windowText.size() - 2) : windowText;
}

}  // namespace platform::win32
