#include "sip/control_client.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "platform/log.h"
#include "sip/netstring.h"

namespace {

// The client on one end of a socket pair; the test plays baresip on the
// other. Waits are bounded by real time only so that a fault fails instead
// of hanging; nothing depends on how fast the reader is.
class ControlClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        int pair[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
        client_.Adopt(pair[0]);
        far_ = pair[1];
    }
    void TearDown() override {
        client_.Stop();
        client_.Join();
        if (far_ >= 0) close(far_);
    }

    void FarSends(const std::string& bytes) { ASSERT_EQ(write(far_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
    std::string FarReceives() {
        char buffer[512];
        const ssize_t n = read(far_, buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
    }
    bool WaitFor(const std::function<bool()>& done) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), done);
    }
    std::vector<std::string> Types() {
        std::lock_guard<std::mutex> lock(mutex_);
        return types_;
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> types_;
    int closed_ = 0;
    int far_ = -1;
    sip::ControlClient client_{[this](const sip::FlatObject& m) {
                                   std::lock_guard<std::mutex> lock(mutex_);
                                   types_.push_back(m.count("type") ? m.at("type") : "response " + m.at("token"));
                                   changed_.notify_all();
                               },
                               [this] {
                                   std::lock_guard<std::mutex> lock(mutex_);
                                   ++closed_;
                                   changed_.notify_all();
                               }};
};

TEST_F(ControlClientTest, CommandsGoOutFramedWithTokensOfTheirOwn) {
    EXPECT_EQ(client_.Send("dial", "sip:b@127.0.0.1"), "1");
    EXPECT_EQ(FarReceives(), sip::EncodeNetstring(R"({"command":"dial","params":"sip:b@127.0.0.1","token":"1"})"));
    EXPECT_EQ(client_.Send("accept"), "2");
    EXPECT_EQ(FarReceives(), sip::EncodeNetstring(R"({"command":"accept","token":"2"})"));
}

TEST_F(ControlClientTest, MessagesSplitAcrossReadsAndBadOnesAmongThemAreHandled) {
    platform::LogCapture log;
    const std::string stream = sip::EncodeNetstring(R"({"event":true,"type":"CALL_INCOMING"})") +
                               sip::EncodeNetstring("not json") +
                               sip::EncodeNetstring(R"({"response":true,"ok":true,"token":"4"})");
    const size_t half = stream.size() / 2;
    FarSends(stream.substr(0, half));
    FarSends(stream.substr(half));
    ASSERT_TRUE(WaitFor([this] { return types_.size() == 2; })) << types_.size();
    EXPECT_EQ(Types(), (std::vector<std::string>{"CALL_INCOMING", "response 4"}));
    EXPECT_TRUE(log.ContainsFragment("no JSON object: not json"));
}

TEST_F(ControlClientTest, TheFarEndClosingIsReportedAndSendingThenFails) {
    close(far_);
    far_ = -1;
    ASSERT_TRUE(WaitFor([this] { return closed_ == 1; }));
    client_.Join();
    EXPECT_FALSE(client_.Connected());
    EXPECT_EQ(client_.Send("hangup"), "");
}

TEST_F(ControlClientTest, StopEndsABlockedReadWithoutReportingAClose) {
    client_.Stop();
    client_.Join();
    EXPECT_EQ(closed_, 0);
    EXPECT_FALSE(client_.Connected());
}

TEST(ControlAddressTest, HostAndPortAreParsed) {
    const auto good = sip::ParseHostPort("127.0.0.1:4444");
    ASSERT_TRUE(good);
    EXPECT_EQ(good->host, "127.0.0.1");
    EXPECT_EQ(good->port, 4444);
    for (const char* bad : {"", "127.0.0.1", ":44", "h:", "h:0", "h:65536", "h:4x"}) {
        EXPECT_FALSE(sip::ParseHostPort(bad)) << bad;
    }
}

TEST(ControlAddressTest, NothingListeningIsALoggedFailure) {
    platform::LogCapture log;
    sip::ControlClient client([](const sip::FlatObject&) {}, [] {});
    EXPECT_FALSE(client.Connect({"127.0.0.1", 1}));
    EXPECT_TRUE(log.ContainsFragment("cannot reach the control"));
}

}  // namespace
