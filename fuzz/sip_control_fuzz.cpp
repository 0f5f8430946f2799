// Feeds arbitrary bytes to the reader of baresip's TCP control, as the
// socket hands them over: the netstring decoder takes the stream in pieces
// (the first byte of the input chooses where it is cut), and every frame it
// hands out is read as a JSON object, as the control client does.
//
// Checked: the same stream cut differently gives the same frames; a frame
// framed again reads back as itself; an object read and written again (its
// members as strings) reads back with the same members.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "sip/flat_json.h"
#include "sip/netstring.h"

namespace {

// Small, so that the fuzzer reaches overlong frames too.
constexpr size_t kFrameLimit = 512;

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "sip_control_fuzz: %s\n", what);
    std::abort();
}

std::vector<std::string> Frames(const std::string& stream, size_t piece) {
    sip::NetstringDecoder decoder(kFrameLimit);
    std::vector<std::string> frames;
    for (size_t at = 0; at < stream.size(); at += piece) {
        const size_t n = std::min(piece, stream.size() - at);
        decoder.Feed(stream.data() + at, n);
        for (std::string frame; decoder.Next(frame);) frames.push_back(frame);
    }
    return frames;
}

void CheckFrame(const std::string& frame) {
    sip::NetstringDecoder again(kFrameLimit);
    const std::string framed = sip::EncodeNetstring(frame);
    again.Feed(framed.data(), framed.size());
    std::string back;
    if (!again.Next(back) || back != frame) Fail("a frame framed again does not read back");

    const auto object = sip::ParseFlatObject(frame);
    if (!object) return;
    std::vector<std::pair<std::string, std::string>> members(object->begin(), object->end());
    const auto reread = sip::ParseFlatObject(sip::WriteFlatObject(members));
    if (!reread || *reread != *object) Fail("an object written again reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t piece = 1 + data[0] % 64;
    const std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> frames = Frames(stream, piece);
    if (Frames(stream, stream.size() + 1) != frames) Fail("the same stream cut otherwise gives other frames");
    for (const std::string& frame : frames) CheckFrame(frame);
    return 0;
}
