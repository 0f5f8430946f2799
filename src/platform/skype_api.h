#pragma once
// The Skype Desktop API's handshake, as both ends speak it: the two window
// messages each side registers by name, and the attach statuses. The
// program's Skype link and the simulated Skype client share these values,
// so the two can never drift apart.

#include "platform/desktop.h"

namespace platform {

// Broadcast by a client (wParam: its window) to find Skype.
inline constexpr wchar_t kSkypeDiscoverMessageName[] = L"SkypeControlAPIDiscover";
// Skype's answer (wParam: Skype's API window, lParam: an attach status).
inline constexpr wchar_t kSkypeAttachMessageName[] = L"SkypeControlAPIAttach";

// Attach statuses (lParam of the attach message).
constexpr LPARAM kAttachSuccess = 0;
constexpr LPARAM kAttachPendingAuthorization = 1;
constexpr LPARAM kAttachRefused = 2;
constexpr LPARAM kAttachNotAvailable = 3;
// Broadcast by Skype when its API becomes available (a start or restart).
constexpr LPARAM kAttachApiAvailable = 0x8001;

}  // namespace platform
