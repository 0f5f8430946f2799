#include "sip/flat_json.h"

#include <gtest/gtest.h>

namespace {

TEST(FlatJsonTest, ReadsAnEventWithNestedStatisticsPassedOver) {
    const auto object = sip::ParseFlatObject(
        R"({"event":true,"type":"CALL_RTCP","id":"3f","rtcp_stats":{"tx":{"sent":0},"rx":[1,"}"]},)"
        R"("param":"line\nA \"q\" \/ \u00e9"})");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->at("event"), "true");
    EXPECT_EQ(object->at("type"), "CALL_RTCP");
    EXPECT_EQ(object->at("param"), "line\nA \"q\" / \xC3\xA9");
    EXPECT_EQ(object->count("rtcp_stats"), 0u);
}

TEST(FlatJsonTest, RefusesWhatIsNotOneObject) {
    for (const char* text : {"", "[]", "{", "{\"a\"}", "{\"a\":}", "{\"a\":\"b\"", "{\"a\":1} x", "{\"a\":\"\\q\"}",
                             "{\"a\":{\"b\":1}", "{a:1}"}) {
        EXPECT_FALSE(sip::ParseFlatObject(text)) << text;
    }
}

TEST(FlatJsonTest, WrittenObjectsReadBack) {
    const std::string text = sip::WriteFlatObject({{"command", "dial"}, {"params", "sip:\"x\"\\y\n@h"}, {"token", "7"}});
    EXPECT_EQ(text.rfind("{\"command\":\"dial\",", 0), 0u);
    const auto back = sip::ParseFlatObject(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at("params"), "sip:\"x\"\\y\n@h");
    EXPECT_EQ(back->at("token"), "7");
}

}  // namespace
