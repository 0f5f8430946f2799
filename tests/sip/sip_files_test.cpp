#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "sip/baresip_launcher.h"
#include "sip/call_history_file.h"
#include "sip/call_words.h"
#include "sip/contacts_file.h"
#include "support/temp_folder.h"

namespace {

TEST(SipContactsTest, LinesGiveHandleAddressAndNameAndBadOnesAreLogged) {
    platform::LogCapture log;
    const sip::Contacts contacts = sip::Contacts::Parse(
        "# the office\n\nalice sip:alice@example.org Alice Smith\r\nbob <sip:bob@10.0.0.2:5062;transport=tcp>\n"
        "carol\n");
    ASSERT_EQ(contacts.All().size(), 2u);
    EXPECT_EQ(contacts.All()[0].name, "Alice Smith");
    EXPECT_EQ(contacts.All()[1].name, "bob");
    EXPECT_TRUE(log.ContainsFragment("contacts line 5 has no address: carol"));

    EXPECT_EQ(contacts.AddressOf("alice"), "sip:alice@example.org");
    // Not a contact: a number or an address dials as it is.
    EXPECT_EQ(contacts.AddressOf("5551234"), "5551234");
    EXPECT_EQ(contacts.AddressOf("dave@example.org"), "dave@example.org");

    const sip::Contact* caller = contacts.FindByAddress("sip:bob@10.0.0.2:5062");
    ASSERT_NE(caller, nullptr);
    EXPECT_EQ(caller->handle, "bob");
    EXPECT_EQ(contacts.FindByAddress("sip:alice@example.net"), nullptr);
}

TEST(SipHistoryTest, CallsAppendedReadBackAcrossRunsAndBadLinesAreLogged) {
    testing_support::TempFolder folder;
    const sip::CallHistoryFile file(folder.Path() / "history");
    EXPECT_TRUE(file.Load().empty());
    ASSERT_TRUE(file.Append({1700000000, 61, "INCOMING_P2P", "FINISHED", "alice", "Alice Smith"}));
    ASSERT_TRUE(file.Append({1700000100, 0, "OUTGOING_PSTN", "FAILED", "5551234", "5551234"}));
    folder.Write("history", folder.Read("history") + "garbage\n1700000200 -5 INCOMING_P2P MISSED bob\n");

    platform::LogCapture log;
    const std::vector<sip::HistoryRecord> records = sip::CallHistoryFile(folder.Path() / "history").Load();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].timestamp, 1700000000);
    EXPECT_EQ(records[0].duration, 61);
    EXPECT_EQ(records[0].name, "Alice Smith");
    EXPECT_EQ(records[1].type, "OUTGOING_PSTN");
    EXPECT_EQ(records[1].name, "5551234");
    EXPECT_TRUE(log.ContainsFragment("call history line 3 is not a call: garbage"));
    EXPECT_TRUE(log.ContainsFragment("call history line 4 is not a call"));
}

TEST(SipHistoryTest, AFileThatCannotBeWrittenIsLogged) {
    testing_support::TempFolder folder;
    platform::LogCapture log;
    EXPECT_FALSE(sip::CallHistoryFile(folder.Path() / "no-such-folder" / "history").Append({1, 0, "T", "S", "h", ""}));
    EXPECT_TRUE(log.ContainsFragment("cannot be written"));
}

TEST(SipCallWordsTest, TypeAndEndStatusAreWordedAsTheClientApiDoes) {
    EXPECT_EQ(sip::CallType(true, "sip:alice@example.org"), "INCOMING_P2P");
    EXPECT_EQ(sip::CallType(false, "sip:+4930123@gateway"), "OUTGOING_PSTN");
    EXPECT_EQ(sip::CallType(false, "5551234"), "OUTGOING_PSTN");

    struct Case {
        sip::CallEnd end;
        const char* status;
    };
    const std::vector<Case> cases = {
        {{true, true, true, ""}, "FINISHED"},
        {{false, true, false, "Connection reset by peer"}, "FINISHED"},
        {{true, false, true, ""}, "REFUSED"},
        {{true, false, false, "Connection reset by peer"}, "MISSED"},
        {{false, false, true, ""}, "FINISHED"},
        {{false, false, false, "486 Rejected"}, "REFUSED"},
        {{false, false, false, "603 Decline"}, "REFUSED"},
        {{false, false, false, "404 Not Found"}, "FAILED"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sip::EndStatus(c.end), c.status)
            << "incoming " << c.end.incoming << " answered " << c.end.answered << " ended here " << c.end.endedHere
            << " reason " << c.end.reason;
    }
}

TEST(BaresipConfigTest, ControlAndAudioFollowTheSetup) {
    sip::BaresipSetup setup;
    setup.sipListen = "127.0.0.1:5070";
    const std::string silent = sip::BaresipConfig(setup, 4444);
    for (const char* line : {"ctrl_tcp_listen 127.0.0.1:4444\n", "sip_listen 127.0.0.1:5070\n", "module_app ctrl_tcp.so\n",
                             "module_app menu.so\n", "module_app account.so\n", "audio_source ausine,440\n",
                             "ausrc_srate 48000\n", "ausrc_channels 2\n", "net_interface 127.0.0.1\n"}) {
        EXPECT_NE(silent.find(line), std::string::npos) << line;
    }
    setup.soundCard = "plughw:CARD=Device";
    setup.sipListen.clear();
    const std::string card = sip::BaresipConfig(setup, 4444);
    EXPECT_NE(card.find("audio_player alsa,plughw:CARD=Device\n"), std::string::npos);
    EXPECT_NE(card.find("audio_source alsa,plughw:CARD=Device\n"), std::string::npos);
    EXPECT_EQ(card.find("ausine"), std::string::npos);
    EXPECT_EQ(card.find("sip_listen"), std::string::npos);
    EXPECT_EQ(card.find("net_interface"), std::string::npos);
    // Listening on every address: media from baresip's own choice.
    setup.sipListen = "0.0.0.0:5060";
    EXPECT_EQ(sip::BaresipConfig(setup, 4444).find("net_interface"), std::string::npos);
}

TEST(BaresipLauncherTest, AProgramThatCannotBeStartedIsAFailureWithALogLine) {
    testing_support::TempFolder folder;
    platform::LogCapture log;
    sip::BaresipLauncher launcher({folder.Path(), "", "", "", "no-such-baresip-program"});
    EXPECT_FALSE(launcher.Start());
    EXPECT_TRUE(log.ContainsFragment("cannot start no-such-baresip-program"));
}

}  // namespace
