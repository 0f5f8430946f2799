#include "sip/netstring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log.h"

namespace {

std::vector<std::string> FramesOf(sip::NetstringDecoder& decoder) {
    std::vector<std::string> frames;
    for (std::string f; decoder.Next(f);) frames.push_back(f);
    return frames;
}

TEST(NetstringTest, FramesSplitAtEveryByteComeOutWhole) {
    const std::string stream = sip::EncodeNetstring("{\"a\":\"1,2\"}") + sip::EncodeNetstring("") +
                               sip::EncodeNetstring("x:y");
    sip::NetstringDecoder decoder;
    std::vector<std::string> frames;
    for (char c : stream) {
        decoder.Feed(&c, 1);
        for (auto& f : FramesOf(decoder)) frames.push_back(f);
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"{\"a\":\"1,2\"}", "", "x:y"}));
    EXPECT_EQ(decoder.Dropped(), 0u);
}

// A bad frame is dropped with a log line and the frames after it still come,
// the same whether the stream arrives in one piece or byte by byte.
TEST(NetstringTest, BadFramesAreDroppedAndTheStreamGoesOn) {
    struct Case {
        const char* name;
        std::string bad;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"overlong, with commas inside", "20:{\"a\":1,\"b\":2,\"c\":33},", "longer than 16"},
        {"no length", "abc,", "no length"},
        {"no closing comma", "3:abcd,", "no closing comma"},
        {"a length of too many digits", "12345678901234:x,", "length too long"},
    };
    for (const Case& c : cases) {
        for (const size_t piece : {size_t{1}, size_t{1000}}) {
            SCOPED_TRACE(std::string(c.name) + (piece == 1 ? ", byte by byte" : ", in one piece"));
            platform::LogCapture log;
            sip::NetstringDecoder decoder(16);
            const std::string stream = c.bad + sip::EncodeNetstring("good");
            std::vector<std::string> frames;
            for (size_t at = 0; at < stream.size(); at += piece) {
                decoder.Feed(stream.data() + at, std::min(piece, stream.size() - at));
                for (auto& f : FramesOf(decoder)) frames.push_back(f);
            }
            EXPECT_EQ(frames, std::vector<std::string>{"good"});
            EXPECT_EQ(decoder.Dropped(), 1u);
            EXPECT_TRUE(log.ContainsFragment(c.logged));
        }
    }
}

TEST(NetstringTest, AnOverlongFrameArrivingInPiecesIsSkippedWhole) {
    sip::NetstringDecoder decoder(4);
    const std::string stream = "10:0123,56789," + sip::EncodeNetstring("ok");
    decoder.Feed(stream.data(), 5);
    decoder.Feed(stream.data() + 5, stream.size() - 5);
    EXPECT_EQ(FramesOf(decoder), std::vector<std::string>{"ok"});
    EXPECT_EQ(decoder.Dropped(), 1u);
}

}  // namespace
