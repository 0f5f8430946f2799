#include "platform/portable/registry_file_text.h"

#include <charconv>
#include <sstream>

#include "platform/log.h"

namespace platform::portable {

namespace {

constexpr char kNumberType[] = "dword:";
constexpr char kTextType[] = "sz:";

std::string Escape(const std::wstring& text) {
    std::string out;
    for (char c : WideToUtf8(text)) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '=': out += "\\="; break;
            default: out += c;
        }
    }
    return out;
}

// Undoes Escape; false for a backslash before anything else.
bool Unescape(const std::string& text, std::wstring& out) {
    std::string bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            bytes += text[i];
            continue;
        }
        if (++i == text.size()) return false;
        switch (text[i]) {
            case '\\': bytes += '\\'; break;
            case 'n': bytes += '\n'; break;
            case 'r': bytes += '\r'; break;
            case '=': bytes += '='; break;
            default: return false;
        }
    }
    out = Utf8ToWide(bytes);
    return true;
}

// The first '=' that no backslash escapes.
size_t NameEnd(const std::string& line) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '=') {
            return i;
        }
    }
    return std::string::npos;
}

bool ParseValue(const std::string& text, RegistryValue& value) {
    if (text.rfind(kNumberType, 0) == 0) {
        const std::string digits = text.substr(sizeof(kNumberType) - 1);
        uint32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return false;
        value = number;
        return true;
    }
    if (text.rfind(kTextType, 0) == 0) {
        std::wstring string;
        if (!Unescape(text.substr(sizeof(kTextType) - 1), string)) return false;
        value = string;
        return true;
    }
    return false;
}

}  // namespace

std::string SerialiseRegistry(const RegistryKeys& keys) {
    std::string out = "; Corvane's registry values\n";
    for (const auto& [key, values] : keys) {
        out += "[" + WideToUtf8(key) + "]\n";
        for (const auto& [name, value] : values) {
            out += Escape(name) + "=";
            if (const auto* number = std::get_if<uint32_t>(&value)) {
                out += kNumberType + std::to_string(*number);
            } else {
                out += kTextType + Escape(std::get<std::wstring>(value));
            }
            out += "\n";
        }
    }
    return out;
}

RegistryKeys ParseRegistry(const std::string& text, const std::string& fileName) {
    RegistryKeys keys;
    std::istringstream lines(text);
    std::map<std::wstring, RegistryValue>* key = nullptr;
    size_t number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[' && line.back() == ']' && line.size() > 2) {
            key = &keys[Utf8ToWide(line.substr(1, line.size() - 2))];
            continue;
        }
        const size_t equals = NameEnd(line);
        std::wstring name;
        RegistryValue value;
        if (key && equals != std::string::npos && Unescape(line.substr(0, equals), name) &&
            ParseValue(line.substr(equals + 1), value)) {
            (*key)[name] = value;
            continue;
        }
        LogA("Registry file %s, line %zu: not understood, left out: %s\n", fileName.c_str(), number, line.c_str());
    }
    return keys;
}

}  // namespace platform::portable
