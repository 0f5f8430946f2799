#pragma once
// A profile file's content held in memory: its lines as stored and what each
// line means, parsed once. Every private-profile read and write of our own
// goes through it, whether the bytes came from a file or not.
//
// The bytes are UTF-8 (with or without its mark) or UTF-16LE behind its mark.
// Lines other than a written key go back out exactly as they came in.

#include <optional>
#include <string>
#include <vector>

#include "platform/profile.h"

namespace platform::portable {

class ProfileText final : public ProfileSource {
public:
    // No bytes: a missing or empty file, without keys.
    ProfileText() = default;
    explicit ProfileText(const std::string& bytes);

    int GetInt(const std::wstring& section, const std::wstring& key, int defaultValue) const override;
    size_t GetString(const std::wstring& section, const std::wstring& key, const std::wstring& defaultValue,
                     std::wstring& out, size_t bufferChars) const override;

    // The value of the first matching key of the first matching section
    // (names compared without regard to ASCII case), surrounding blanks and
    // one pair of matching quotes removed.
    std::optional<std::wstring> Find(const std::wstring& section, const std::wstring& key) const;

    // Writes key=value: replaces that key's line, or adds it at the end of its
    // section, or adds the section at the end. The caller has refused texts
    // EntryProblem names.
    void Set(const std::wstring& section, const std::wstring& key, const std::wstring& value);

    // Why Set must not write these texts (a line break, a key that would not
    // read back, ...), or null when it may.
    static const wchar_t* EntryProblem(const std::wstring& section, const std::wstring& key,
                                       const std::wstring& value);

    // The bytes to store, in the encoding they came in.
    std::string Serialise() const;

    // What a line means: a section header with its name, a key line with its
    // name and value, or anything else (comments, blank lines, garbage).
    enum class LineKind { Other, Section, Key };
    struct Line {
        std::string text;  // as stored, without its line end
        std::string end;   // "\r\n", "\n", or "" for a last line without one
        LineKind kind = LineKind::Other;
        bool blank = true;
        std::wstring name;
        std::wstring value;
    };

private:
    struct KeyPosition;
    KeyPosition Locate(const std::wstring& section, const std::wstring& key) const;
    void Insert(size_t at, const std::string& text);
    std::string NewLineEnd() const;

    bool bom_ = false;
    bool utf16_ = false;
    std::vector<Line> lines_;
};

}  // namespace platform::portable
