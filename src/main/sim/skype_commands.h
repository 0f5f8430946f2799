#pragma once
// The script's "skype" commands: the simulated Skype client, its calls,
// contacts, voicemails and history, and its windows.

#include "main/sim/script_commands.h"

namespace sim {

bool SkypeStart(CommandCall& call);
bool SkypeAttach(CommandCall& call);
bool SkypeAvailable(CommandCall& call);
bool SkypeQuit(CommandCall& call);
bool SkypeNotify(CommandCall& call);
bool SkypeCallIn(CommandCall& call);
bool SkypeCallOut(CommandCall& call);
bool SkypeEnd(CommandCall& call);
bool SkypeConference(CommandCall& call);
bool SkypeContact(CommandCall& call);
bool SkypeFocus(CommandCall& call);
bool SkypeVoicemail(CommandCall& call);
bool SkypeHistory(CommandCall& call);
bool SkypeBalance(CommandCall& call);
bool SkypeDialFails(CommandCall& call);
bool SkypeAnswer(CommandCall& call);
bool SkypeMainWindow(CommandCall& call);
bool SkypeOpenWindow(CommandCall& call);

}  // namespace sim
