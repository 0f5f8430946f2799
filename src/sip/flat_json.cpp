#include "sip/flat_json.h"

#include <cctype>
#include <cstdio>

namespace sip {

namespace {

class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    std::optional<FlatObject> Object() {
        FlatObject object;
        if (!Take('{')) return std::nullopt;
        if (Take('}')) return End(object);
        do {
            std::string name, value;
            if (!String(name) || !Take(':')) return std::nullopt;
            const bool nested = Peek() == '{' || Peek() == '[';
            if (nested ? !SkipNested() : !Value(value)) return std::nullopt;
            if (!nested) object[name] = value;
        } while (Take(','));
        if (!Take('}')) return std::nullopt;
        return End(object);
    }

private:
    std::optional<FlatObject> End(const FlatObject& object) {
        SkipSpace();
        if (at_ != text_.size()) return std::nullopt;
        return object;
    }

    void SkipSpace() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    char Peek() {
        SkipSpace();
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++at_;
        return true;
    }

    bool Value(std::string& value) {
        if (Peek() == '"') return String(value);
        const size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '-' ||
                                      text_[at_] == '+' || text_[at_] == '.'))
            ++at_;
        value = text_.substr(start, at_ - start);
        return !value.empty();
    }

    bool String(std::string& out) {
        if (!Take('"')) return false;
        out.clear();
        while (at_ < text_.size()) {
            const char c = text_[at_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size() || !Escape(out)) return false;
        }
        return false;
    }

    bool Escape(std::string& out) {
        const char c = text_[at_++];
        switch (c) {
            case 'n': out += '\n'; return true;
            case 't': out += '\t'; return true;
            case 'r': out += '\r'; return true;
            case 'b': out += '\b'; return true;
            case 'f': out += '\f'; return true;
            case 'u': return Unicode(out);
            case '"': case '\\': case '/': out += c; return true;
            default: return false;
        }
    }

    // \uXXXX as UTF-8 (surrogate pairs are not joined: baresip sends none).
    bool Unicode(std::string& out) {
        if (at_ + 4 > text_.size()) return false;
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            if (!std::isxdigit(static_cast<unsigned char>(h))) return false;
            code = code * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : std::tolower(h) - 'a' + 10);
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        return true;
    }

    // A nested object or array, strings inside it included.
    bool SkipNested() {
        int depth = 0;
        std::string ignored;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                if (!String(ignored)) return false;
                continue;
            }
            ++at_;
            if (c == '{' || c == '[') ++depth;
            if ((c == '}' || c == ']') && --depth == 0) return true;
        }
        return false;
    }

    const std::string& text_;
    size_t at_ = 0;
};

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

std::optional<FlatObject> ParseFlatObject(const std::string& text) { return Reader(text).Object(); }

std::string WriteFlatObject(const std::vector<std::pair<std::string, std::string>>& members) {
    std::string out = "{";
    for (const auto& [name, value] : members) {
        if (out.size() > 1) out += ",";
        out += Quoted(name) + ":" + Quoted(value);
    }
    return out + "}";
}

}  // namespace sip
