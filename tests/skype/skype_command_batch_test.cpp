// The follow-up queries a ringing call starts go out as one batch, on a
// thread of its own, or on the parser's thread when batches run inline (the
// fuzz targets run single-threaded so). Inline, every query is sent, in
// order, before the parser returns, also after the program state has been
// reset.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/corvane_app.h"
#include "platform/backends.h"
#include "platform/desktop.h"
#include "platform/portable/local_desktop.h"
#include "skype/skype_monitor.h"
#include "skype/skype_parser.h"
#include "support/instant_clock.h"

namespace {

class SkypeCommandBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        backends_.emplace(platform::Backends{.clock = &clock_, .desktop = &desktop_});
        app::ResetProcessState();
    }
    void TearDown() override {
        app::ResetProcessState();
        backends_.reset();
    }

    // Stands in for Skype's API window on this thread, so that an inline
    // batch delivers to it directly; the texts it receives, in order.
    std::vector<std::string>& AttachSkypeWindow() {
        const platform::WindowHandle window = desktop_.CreateWindow(
            L"SkypeStandIn", L"", [this](platform::WindowHandle, uint32_t message, platform::WPARAM, platform::LPARAM l) {
                if (message != platform::WM_COPYDATA) return platform::LRESULT{0};
                const auto* record = reinterpret_cast<const platform::CopyDataStruct*>(l);
                const char* text = static_cast<const char*>(record->lpData);
                received_.emplace_back(text, strnlen(text, record->cbData));
                return platform::LRESULT{1};
            });
        skype::g_SkypeMonitor.m_hSkypeWnd = window.value;
        return received_;
    }

    testsupport::InstantClock clock_;
    platform::LocalDesktop desktop_;
    std::optional<platform::ScopedBackends> backends_;
    std::vector<std::string> received_;
};

TEST_F(SkypeCommandBatchTest, InlineBatchIsSentWholeAndInOrderBeforeTheParserReturns) {
    skype::g_SkypeMonitor.SetInlineBatches(true);
    const std::vector<std::string>& received = AttachSkypeWindow();
    skype::ProcessSkypeMessage("CALL 7 STATUS RINGING");
    const std::vector<std::string> queries = {
        "GET CALL 7 TIMESTAMP", "GET CALL 7 PARTNER_HANDLE", "GET CALL 7 PARTNER_DISPNAME",
        "GET CALL 7 CONF_ID",   "GET CALL 7 TYPE",           "GET CALL 7 STATUS",
        "SET WINDOWSTATE NORMAL"};
    // Before them, the ringing call has set Skype's audio devices.
    ASSERT_GE(received.size(), queries.size());
    const std::vector<std::string> last(received.end() - static_cast<std::ptrdiff_t>(queries.size()), received.end());
    EXPECT_EQ(last, queries);
    EXPECT_EQ(clock_.ThreadsStarted(), 0);
}

TEST_F(SkypeCommandBatchTest, ResetGivesBatchesTheirOwnThreadAgain) {
    skype::g_SkypeMonitor.SetInlineBatches(true);
    app::ResetProcessState();
    skype::ProcessSkypeMessage("USERS alice");
    skype::g_SkypeMonitor.StopSkypeLink();
    EXPECT_EQ(clock_.ThreadsStarted(), 1);
}

}  // namespace
