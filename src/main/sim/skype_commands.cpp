#include "main/sim/skype_commands.h"

#include "main/sim/script.h"
#include "platform/text_codec.h"

namespace sim {

namespace {

using Peer = world::SkypePeer;

// The words from `first` on, joined by blanks (names and texts with blanks).
std::string WordsFrom(const std::vector<std::string>& w, size_t first) {
    std::string text;
    for (size_t i = first; i < w.size(); ++i) text += (i > first ? " " : "") + w[i];
    return text;
}

// Hands an action on the peer to the world's thread (the line is taken).
template <typename Action>
bool OnPeer(CommandCall& call, Action action) {
    Peer& peer = call.world.Skype();
    call.world.Deliver([&peer, action]() mutable { action(peer); });
    return true;
}

}  // namespace

bool SkypeStart(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() > 3) return false;
    if (w.size() == 3) {
        Peer::Profile profile;
        profile.version = w[2];
        OnPeer(call, [profile](Peer& peer) { peer.SetProfile(profile); });
    }
    return OnPeer(call, [](Peer& peer) { peer.Start(); });
}

bool SkypeAttach(CommandCall& call) {
    using Answer = Peer::AttachAnswer;
    static const std::pair<const char*, Answer> kAnswers[] = {{"0", Answer::Success},
                                                              {"1", Answer::PendingThenSuccess},
                                                              {"2", Answer::Refused},
                                                              {"3", Answer::NotAvailable},
                                                              {"none", Answer::None}};
    if (call.words.size() != 3) return false;
    for (const auto& [word, answer] : kAnswers) {
        if (call.words[2] == word) return OnPeer(call, [a = answer](Peer& peer) { peer.SetAttachAnswer(a); });
    }
    return Refuse(call, "attach status must be 0, 1, 2, 3 or none");
}

bool SkypeAvailable(CommandCall& call) {
    if (call.words.size() != 2) return false;
    return OnPeer(call, [](Peer& peer) { peer.AnnounceApi(); });
}

bool SkypeQuit(CommandCall& call) {
    if (call.words.size() != 2) return false;
    return OnPeer(call, [](Peer& peer) { peer.Quit(); });
}

bool SkypeNotify(CommandCall& call) {
    if (call.words.size() < 3) return false;
    return OnPeer(call, [text = WordsFrom(call.words, 2)](Peer& peer) { peer.Notify(text); });
}

bool SkypeCallIn(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() < 4) return false;
    return OnPeer(call, [id = w[2], handle = w[3], name = WordsFrom(w, 4)](Peer& peer) {
        peer.CallIn(id, handle, name);
    });
}

bool SkypeCallOut(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() != 4) return false;
    return OnPeer(call, [id = w[2], handle = w[3]](Peer& peer) { peer.CallOut(id, handle); });
}

bool SkypeEnd(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() < 3) return false;
    return OnPeer(call, [id = w[2], status = w.size() == 4 ? w[3] : ""](Peer& peer) {
        peer.EndCall(id, status);
    });
}

bool SkypeConference(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() != 4) return false;
    return OnPeer(call, [id = w[2], conference = w[3]](Peer& peer) { peer.SetConference(id, conference); });
}

bool SkypeContact(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() < 4) return false;
    return OnPeer(call, [handle = w[2], status = w[3], name = WordsFrom(w, 4)](Peer& peer) {
        peer.SetContact(handle, status, name);
    });
}

bool SkypeFocus(CommandCall& call) {
    if (call.words.size() != 3) return false;
    return OnPeer(call, [handle = call.words[2]](Peer& peer) { peer.Focus(handle); });
}

bool SkypeVoicemail(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() != 4 && w.size() != 5) return false;
    long long seconds = Peer::kDefaultVoicemailSeconds;
    if (w.size() == 5 && (!ParseNumber(w[4], seconds) || seconds < 0)) {
        return Refuse(call, "bad voicemail length '" + w[4] + "'");
    }
    return OnPeer(call, [id = w[2], handle = w[3], s = static_cast<int>(seconds)](Peer& peer) {
        peer.AddVoicemail(id, handle, s);
    });
}

// The timestamp "now" is read when the action runs, at its place in time.
bool SkypeHistory(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() != 7 && w.size() != 8) return false;
    Peer::HistoryEntry entry{w[2], w[3], w[4], w[5], 0, 0};
    const bool now = w[6] == "now";
    long long timestamp = 0, duration = 0;
    if (!now && !ParseNumber(w[6], timestamp)) return false;
    if (w.size() == 8 && (!ParseNumber(w[7], duration) || duration < 0)) return false;
    entry.timestamp = timestamp;
    entry.duration = static_cast<int>(duration);
    return OnPeer(call, [entry, now](Peer& peer) mutable {
        if (now) entry.timestamp = Peer::Now();
        peer.AddHistory(entry);
    });
}

bool SkypeBalance(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() != 4) return false;
    return OnPeer(call, [value = w[2], currency = w[3]](Peer& peer) { peer.SetBalance(value, currency); });
}

bool SkypeDialFails(CommandCall& call) {
    const auto& w = call.words;
    if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) return false;
    return OnPeer(call, [on = w[2] == "on"](Peer& peer) { peer.SetDialFails(on); });
}

bool SkypeAnswer(CommandCall& call) {
    if (call.words.size() != 3) return false;
    return OnPeer(call, [id = call.words[2]](Peer& peer) { peer.Answer(id); });
}

bool SkypeMainWindow(CommandCall& call) {
    using MainWindow = world::SkypeClientWindows::MainWindow;
    static const std::pair<const char*, MainWindow> kStates[] = {
        {"visible", MainWindow::Visible}, {"hidden", MainWindow::Hidden}, {"none", MainWindow::None}};
    if (call.words.size() != 4) return false;
    for (const auto& [word, state] : kStates) {
        if (call.words[3] == word) return OnPeer(call, [s = state](Peer& peer) { peer.SetMainWindow(s); });
    }
    return false;
}

bool SkypeOpenWindow(CommandCall& call) {
    if (call.words.size() != 4) return false;
    return OnPeer(call, [name = platform::Utf8ToWide(call.words[3])](Peer& peer) { peer.OpenWindow(name); });
}

}  // namespace sim
