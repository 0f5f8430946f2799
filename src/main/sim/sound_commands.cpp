#include "main/sim/sound_commands.h"

#include "main/sim/script.h"
#include "platform/mixer.h"
#include "platform/text_codec.h"

namespace sim {

using platform::sim::SimSoundCard;

bool SoundDevices(CommandCall& call) {
    if (call.world.Running()) return Refuse(call, "sound devices are set before start");
    std::vector<SimSoundCard> cards;
    for (size_t i = 2; i < call.words.size(); ++i) {
        cards.push_back(SimSoundCard::Standard(platform::Utf8ToWide(call.words[i])));
    }
    call.world.Sound().SetCards(std::move(cards));
    return true;
}

// Every volume control of the card gets these channels, range and steps
// (one value for all channels when "uniform").
bool SoundControl(CommandCall& call) {
    const auto& w = call.words;
    long long channels = 0, maximum = 0, steps = 0;
    const bool uniform = w.size() == 7 && w[6] == "uniform";
    if ((w.size() != 6 && !uniform) || !ParseNumber(w[3], channels) || channels < 1 || channels > 8 ||
        !ParseNumber(w[4], maximum) || maximum < 0 || maximum > 0xFFFFFFFFLL || !ParseNumber(w[5], steps) ||
        steps < 0) {
        return false;
    }
    if (call.world.Running()) return Refuse(call, "sound controls are set before start");
    auto cards = call.world.Sound().Cards();
    bool found = false;
    for (SimSoundCard& card : cards) {
        if (card.name != platform::Utf8ToWide(w[2])) continue;
        card = SimSoundCard::Standard(card.name, static_cast<uint32_t>(channels), maximum,
                                      static_cast<uint32_t>(steps), uniform);
        found = true;
    }
    if (!found) return Refuse(call, "no sound device '" + w[2] + "'");
    call.world.Sound().SetCards(std::move(cards));
    return true;
}

bool SoundVersion(CommandCall& call) {
    long long major = 0;
    if (call.words.size() != 3 || !ParseNumber(call.words[2], major) || (major != 5 && major != 6)) return false;
    call.world.System().SetVistaOrLater(major == 6);
    return true;
}

// The user in the volume panel: "mute" switches, "volume" sets every channel.
bool SoundUserChange(CommandCall& call) {
    const auto& w = call.words;
    const bool mute = w[1] == "mute";
    long long raw = 0;
    const bool out = w.size() == 5 && w[3] == "out";
    const bool valid = w.size() == 5 && (out || w[3] == "in") &&
                       (mute ? (w[4] == "on" || w[4] == "off") : (ParseNumber(w[4], raw) && raw >= 0));
    if (!valid) return false;
    const uint32_t destination = out ? platform::kMixerDstSpeakers : platform::kMixerDstWaveIn;
    const uint32_t source = mute || out ? 0 : platform::kMixerSrcMicrophone;
    const uint32_t type = mute ? platform::kMixerControlMute : platform::kMixerControlVolume;
    const uint32_t value = mute ? (w[4] == "on" ? 1u : 0u) : static_cast<uint32_t>(raw);
    auto& sound = call.world.Sound();
    const std::wstring card = platform::Utf8ToWide(w[2]);
    call.world.Deliver([&sound, card, destination, source, type, value] {
        sound.UserSetControl(card, destination, source, type, {value});
    });
    return true;
}

}  // namespace sim
