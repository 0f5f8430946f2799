#include "platform/text_codec.h"

#include <algorithm>
#include <cstdint>

namespace platform {

// Plain ASCII reads the same in every codec, and most texts are nothing
// else (settings files, Skype's words, log lines), so it skips the system's
// converter both ways.
std::string WideToUtf8(std::wstring_view text) {
    const bool ascii = std::all_of(text.begin(), text.end(), [](wchar_t c) { return static_cast<uint32_t>(c) < 0x80; });
    if (ascii) return std::string(text.begin(), text.end());
    return CurrentTextCodec().FromWide(CodePage::Utf8, text, kNoByteLimit).bytes;
}

std::wstring Utf8ToWide(std::string_view text) {
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
    if (ascii) return std::wstring(text.begin(), text.end());
    return CurrentTextCodec().ToWide(CodePage::Utf8, text).text;
}

}  // namespace platform
