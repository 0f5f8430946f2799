// clang-format off
#include "platform/win32/windows_api.h"
// clang-format on
#include "platform/win32/testing/program_manifest.h"

namespace platform::win32::testing {

ProgramManifest::ProgramManifest(const std::wstring& path) {
    ACTCTXW description{};
    description.cbSize = sizeof(description);
    description.lpSource = path.c_str();
    HANDLE context = CreateActCtxW(&description);
    if (context == INVALID_HANDLE_VALUE) return;
    ULONG_PTR cookie = 0;
    if (!ActivateActCtx(context, &cookie)) {
        ReleaseActCtx(context);
        return;
    }
    context_ = context;
    cookie_ = cookie;
}

ProgramManifest::~ProgramManifest() {
    if (!context_) return;
    DeactivateActCtx(0, static_cast<ULONG_PTR>(cookie_));
    ReleaseActCtx(static_cast<HANDLE>(context_));
}

}  // namespace platform::win32::testing
