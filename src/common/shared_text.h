#pragma once
// A text that one thread writes while others read it. Every access copies
// under the text's own lock: a std::wstring assigned while another thread
// copies it can hand out freed memory, and no reader may ever see that.

#include <cstddef>
#include <mutex>
#include <string>

namespace common {

class SharedText {
public:
    // The text holds at most maxChars characters.
    explicit SharedText(size_t maxChars) : m_nMaxChars(maxChars) {}
    SharedText(const SharedText&) = delete;
    SharedText& operator=(const SharedText&) = delete;

    std::wstring Get() const;
    // Replaces the text, cut to its maximum.
    void Set(const std::wstring& text);

private:
    const size_t m_nMaxChars;
    mutable std::mutex m_Mutex;
    std::wstring m_strText;
};

}  // namespace common
