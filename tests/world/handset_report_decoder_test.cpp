// The handset's report decoder on its own: what a reset does to a screen
// line in progress (the virtual handset's tests cover the decoding itself).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/host_reports.h"
#include "world/handset_report_decoder.h"

namespace {

using world::HandsetReportDecoder;

// One letter per event: C command, L screen line, U unrecognised.
std::string Kinds(HandsetReportDecoder& decoder, const std::vector<hostreports::Report>& reports) {
    std::string out;
    for (const auto& report : reports) {
        if (const auto event = decoder.Decode(report)) out += "CLU"[event->index()];
    }
    return out;
}

// A handset plugged in anew knows nothing of the line the host was sending
// before: the lower page that follows is one without its upper page, and
// the next whole line decodes.
TEST(HandsetReportDecoder, ResetForgetsTheLineInProgress) {
    const auto line = hostreports::LineReports(1, hostreports::Pattern(5), hostreports::Pattern(90));
    const std::vector<hostreports::Report> upperPage(line.begin(), line.begin() + 5);
    const std::vector<hostreports::Report> lowerPage(line.begin() + 5, line.end());
    struct Case {
        bool reset;
        std::string kinds;
    };
    for (const Case& c : {Case{false, "L"}, Case{true, "U"}}) {
        SCOPED_TRACE(c.reset ? "reset after the upper page" : "no reset");
        HandsetReportDecoder decoder;
        EXPECT_EQ(Kinds(decoder, upperPage), "");
        if (c.reset) decoder.Reset();
        EXPECT_EQ(Kinds(decoder, lowerPage), c.kinds);
        EXPECT_EQ(Kinds(decoder, line), "L");
    }
}

// A reset between whole reports changes nothing: the next line decodes.
TEST(HandsetReportDecoder, ResetBetweenLinesKeepsDecoding) {
    HandsetReportDecoder decoder;
    EXPECT_EQ(Kinds(decoder, {hostreports::Command(15)}), "C");
    decoder.Reset();
    EXPECT_EQ(Kinds(decoder, hostreports::LineReports(3, hostreports::Pattern(1), hostreports::Pattern(2))), "L");
}

}  // namespace
