// deaf-window: stands in for a running copy of the program that does not
// end when asked to: a hidden top-level window with the given title that
// ignores every request but WM_CLOSE (and gives up by itself after two
// minutes, so that a failed test leaves nothing running for long). Creates
// the ready file once its window exists.
//   deaf-window.exe <title> <ready file>

// clang-format off
#include "platform/win32/windows_api.h"
// clang-format on

#include <cstdio>
#include <string>

// Inside namespace platform the message names are our constants of the
// system's values.
namespace platform::win32::testing {
namespace {

constexpr UINT_PTR kGiveUpTimer = 1;
constexpr UINT kGiveUpMs = 120000;

LRESULT CALLBACK DeafWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CLOSE:
        case WM_TIMER:
            DestroyWindow(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            if (message >= WM_USER) return 0;  // the quit request among them: not heard
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

bool CreateReadyFile(const wchar_t* path) {
    FILE* file = _wfopen(path, L"wb");
    if (file == nullptr) return false;
    std::fputs("ready\n", file);
    return std::fclose(file) == 0;
}

}  // namespace
}  // namespace platform::win32::testing

using platform::win32::testing::CreateReadyFile;
using platform::win32::testing::DeafWindowProc;
using platform::win32::testing::kGiveUpMs;
using platform::win32::testing::kGiveUpTimer;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc != 3) return 2;
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DeafWindowProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"CorvaneDeafWindow";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, argv[1], WS_OVERLAPPEDWINDOW, 0, 0, 100, 100,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) return 1;
    SetTimer(window, kGiveUpTimer, kGiveUpMs, nullptr);
    if (!CreateReadyFile(argv[2])) return 1;
    LocalFree(argv);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
