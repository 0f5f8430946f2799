#include "platform/portable/profile_text.h"

#include <algorithm>
#include <climits>

#include "platform/text_codec.h"

namespace platform::portable {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr size_t kUtf8BomBytes = 3;
constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr size_t kUtf16LeBomBytes = 2;

// UTF-16LE (after its mark) to UTF-8; unpaired surrogates become U+FFFD and
// an odd last byte is dropped.
std::string Utf16LeToUtf8(std::string_view bytes) {
    const std::string_view wholeUnits(bytes.data(), bytes.size() & ~size_t{1});
    return WideToUtf8(CurrentTextCodec().ToWide(CodePage::Utf16Le, wholeUnits).text);
}

std::string Utf8ToUtf16Le(const std::string& text) {
    return CurrentTextCodec().FromWide(CodePage::Utf16Le, Utf8ToWide(text), kNoByteLimit).bytes;
}

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\v' || c == L'\f'; }

// Lines are parsed through views, so that a line costs one wide copy and its
// name and value, not a copy for every step.
std::wstring_view TrimView(std::wstring_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}


wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool SameName(std::wstring_view a, std::wstring_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](wchar_t x, wchar_t y) { return AsciiLower(x) == AsciiLower(y); });
}

std::wstring_view Unquote(std::wstring_view value) {
    const bool quoted =
        value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') && value.back() == value.front();
    return quoted ? value.substr(1, value.size() - 2) : value;
}

// Fills in what the line's text means.
void ParseLine(ProfileText::Line& parsed) {
    using Kind = ProfileText::LineKind;
    const std::wstring wide = Utf8ToWide(parsed.text);
    const std::wstring_view line = TrimView(wide);
    parsed.kind = Kind::Other;
    parsed.blank = line.empty();
    parsed.name.clear();
    parsed.value.clear();
    if (line.empty() || line.front() == L';') return;
    if (line.front() == L'[') {
        const size_t close = line.find(L']');
        if (close == std::wstring_view::npos) return;
        parsed.kind = Kind::Section;
        parsed.name = TrimView(line.substr(1, close - 1));
        return;
    }
    const size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos) return;
    parsed.name = TrimView(line.substr(0, equals));
    if (parsed.name.empty()) return;
    parsed.kind = Kind::Key;
    parsed.value = Unquote(TrimView(line.substr(equals + 1)));
}

std::vector<ProfileText::Line> SplitLines(std::string_view bytes) {
    std::vector<ProfileText::Line> lines;
    // A line is large; growing the list line by line would copy it over and over.
    lines.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t newline = bytes.find('\n', start);
        ProfileText::Line line;
        if (newline == std::string_view::npos) {
            line.text = bytes.substr(start);
            start = bytes.size();
        } else {
            const bool crlf = newline > start && bytes[newline - 1] == '\r';
            const size_t textEnd = crlf ? newline - 1 : newline;
            line.text = bytes.substr(start, textEnd - start);
            line.end = crlf ? "\r\n" : "\n";
            start = newline + 1;
        }
        ParseLine(line);
        lines.push_back(std::move(line));
    }
    return lines;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Leading decimal digits after blanks and an optional sign; saturates at the
// int range instead of overflowing.
int LeadingInt(const std::wstring& value) {
    size_t i = 0;
    while (i < value.size() && IsBlank(value[i])) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == L'+' || value[i] == L'-')) negative = value[i++] == L'-';
    constexpr long long kMagnitudeLimit = static_cast<long long>(INT_MAX) + 1;
    long long magnitude = 0;
    for (; i < value.size() && IsDigit(value[i]); ++i) {
        magnitude = std::min(magnitude * 10 + (value[i] - L'0'), kMagnitudeLimit);
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(signedValue, INT_MIN, INT_MAX));
}

}  // namespace

// Where a key lives: the first matching section's header, the first
// matching key line in it, and one past the section's last non-blank line.
struct ProfileText::KeyPosition {
    std::optional<size_t> section;
    std::optional<size_t> key;
    size_t sectionEnd = 0;
};

ProfileText::ProfileText(const std::string& bytes) {
    std::string_view body(bytes);
    std::string decoded;
    if (body.substr(0, kUtf8BomBytes) == kUtf8Bom) {
        bom_ = true;
        body.remove_prefix(kUtf8BomBytes);
    } else if (body.substr(0, kUtf16LeBomBytes) == std::string_view(kUtf16LeBom, kUtf16LeBomBytes)) {
        utf16_ = true;
        decoded = Utf16LeToUtf8(body.substr(kUtf16LeBomBytes));
        body = decoded;
    }
    lines_ = SplitLines(body);
}

ProfileText::KeyPosition ProfileText::Locate(const std::wstring& section, const std::wstring& key) const {
    const std::wstring_view keyName = TrimView(key);
    KeyPosition pos;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == LineKind::Section) {
            if (pos.section) break;  // only the first matching section counts
            if (SameName(line.name, section)) {
                pos.section = i;
                pos.sectionEnd = i + 1;
            }
            continue;
        }
        if (!pos.section) continue;
        if (line.kind == LineKind::Key && !pos.key && SameName(line.name, keyName)) pos.key = i;
        if (!line.blank) pos.sectionEnd = i + 1;
    }
    return pos;
}

std::optional<std::wstring> ProfileText::Find(const std::wstring& section, const std::wstring& key) const {
    const KeyPosition pos = Locate(section, key);
    if (!pos.key) return std::nullopt;
    return lines_[*pos.key].value;
}

int ProfileText::GetInt(const std::wstring& section, const std::wstring& key, int defaultValue) const {
    const std::optional<std::wstring> value = Find(section, key);
    return value ? LeadingInt(*value) : defaultValue;
}

size_t ProfileText::GetString(const std::wstring& section, const std::wstring& key, const std::wstring& defaultValue,
                              std::wstring& out, size_t bufferChars) const {
    if (bufferChars == 0) {
        out.clear();
        return 0;
    }
    const std::optional<std::wstring> value = Find(section, key);
    out = (value ? *value : defaultValue).substr(0, bufferChars - 1);
    return out.size();
}

// Text that would break the line structure is refused rather than written.
const wchar_t* ProfileText::EntryProblem(const std::wstring& section, const std::wstring& key,
                                         const std::wstring& value) {
    const auto hasLineBreak = [](const std::wstring& s) { return s.find_first_of(L"\r\n") != std::wstring::npos; };
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return L"line break in the text";
    if (section.find(L']') != std::wstring::npos) return L"']' in the section name";
    const std::wstring_view name = TrimView(key);
    if (name.empty()) return L"empty key";
    if (name.find(L'=') != std::wstring_view::npos || name.front() == L'[' || name.front() == L';') {
        return L"the key would not read back";
    }
    return nullptr;
}

// New lines follow the file's own line ends: CRLF when its first line end is.
std::string ProfileText::NewLineEnd() const {
    for (const Line& line : lines_) {
        if (!line.end.empty()) return line.end;
    }
    return "\n";
}

void ProfileText::Insert(size_t at, const std::string& text) {
    const std::string end = NewLineEnd();
    if (at > 0 && lines_[at - 1].end.empty()) lines_[at - 1].end = end;
    Line line;
    line.text = text;
    line.end = end;
    ParseLine(line);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void ProfileText::Set(const std::wstring& section, const std::wstring& key, const std::wstring& value) {
    const std::string entry = WideToUtf8(key) + "=" + WideToUtf8(value);
    const KeyPosition pos = Locate(section, key);
    if (pos.key) {
        lines_[*pos.key].text = entry;
        ParseLine(lines_[*pos.key]);
    } else if (pos.section) {
        Insert(pos.sectionEnd, entry);
    } else {
        Insert(lines_.size(), "[" + WideToUtf8(section) + "]");
        Insert(lines_.size(), entry);
    }
}

std::string ProfileText::Serialise() const {
    std::string bytes = bom_ ? kUtf8Bom : "";
    for (const Line& line : lines_) bytes += line.text + line.end;
    if (utf16_) return std::string(kUtf16LeBom, kUtf16LeBomBytes) + Utf8ToUtf16Le(bytes);
    return bytes;
}

}  // namespace platform::portable
