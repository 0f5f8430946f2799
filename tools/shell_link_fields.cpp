// shell_link_fields: prints the text fields of a Windows shell link (.lnk)
// file, one "name: value" line each, so that the installer's test can check
// where a shortcut starts without a Windows shell:
//   shell_link_fields <file.lnk>
// Fields: name, relative-path, working-dir, arguments, icon-location (those
// the link has). Exit status 1 when the file is not a shell link or is cut.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kHeaderSize = 0x4C;
constexpr uint32_t kHasLinkTargetIdList = 0x01;
constexpr uint32_t kHasLinkInfo = 0x02;
constexpr uint32_t kIsUnicode = 0x80;
// The string fields follow the header, the item list and the link info, in
// this order, each present when its flag is set.
struct StringField {
    uint32_t flag;
    const char* name;
};
constexpr StringField kStringFields[] = {{0x04, "name"},
                                         {0x08, "relative-path"},
                                         {0x10, "working-dir"},
                                         {0x20, "arguments"},
                                         {0x40, "icon-location"}};

class Reader {
public:
    explicit Reader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    bool Has(size_t count) const { return bytes_.size() - pos_ >= count; }
    uint32_t U16() { return Has(2) ? Take(2) : Fail(); }
    uint32_t U32() { return Has(4) ? Take(4) : Fail(); }
    void Skip(size_t count) { pos_ = Has(count) ? pos_ + count : Fail(); }
    void Seek(size_t pos) { pos_ = pos <= bytes_.size() ? pos : Fail(); }
    bool ok() const { return ok_; }

    // A counted string: UTF-16LE code units or single bytes, as UTF-8.
    std::string Text(uint32_t count, bool unicode) {
        std::string text;
        for (uint32_t i = 0; i < count && ok_; ++i) {
            const uint32_t c = unicode ? U16() : (Has(1) ? Take(1) : Fail());
            AppendUtf8(text, c);
        }
        return text;
    }

private:
    uint32_t Take(size_t count) {
        uint32_t value = 0;
        for (size_t i = 0; i < count; ++i) value |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += count;
        return value;
    }
    uint32_t Fail() {
        ok_ = false;
        pos_ = bytes_.size();
        return 0;
    }
    static void AppendUtf8(std::string& out, uint32_t c) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_link_fields <file.lnk>\n");
        return 2;
    }
    std::ifstream file(argv[1], std::ios::binary);
    Reader link(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}));
    if (link.U32() != kHeaderSize) {
        std::fprintf(stderr, "shell_link_fields: %s is not a shell link\n", argv[1]);
        return 1;
    }
    link.Seek(20);
    const uint32_t flags = link.U32();
    link.Seek(kHeaderSize);
    if (flags & kHasLinkTargetIdList) link.Skip(link.U16());
    if (flags & kHasLinkInfo) {
        // The link info's size counts its own four bytes.
        const uint32_t size = link.U32();
        link.Skip(size >= 4 ? size - 4 : 0);
    }
    for (const StringField& field : kStringFields) {
        if (!(flags & field.flag)) continue;
        const std::string text = link.Text(link.U16(), (flags & kIsUnicode) != 0);
        if (!link.ok()) break;
        std::printf("%s: %s\n", field.name, text.c_str());
    }
    if (!link.ok()) {
        std::fprintf(stderr, "shell_link_fields: %s ends before its fields do\n", argv[1]);
        return 1;
    }
    return 0;
}
