#include "common/shared_text.h"

namespace common {

std::wstring SharedText::Get() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_strText;
}

void SharedText::Set(const std::wstring& text) {
    std::wstring cut = text.substr(0, m_nMaxChars);
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_strText.swap(cut);
}

}  // namespace common
