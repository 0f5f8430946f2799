#include "main/interactive/interactive_loop.h"

#include <ostream>

#include "main/interactive/controller.h"
#include "main/interactive/session.h"
#include "main/interactive/terminal.h"
#include "main/sim/real_time_follower.h"

namespace interactive {

namespace {

// How often the pane is drawn again while no key comes: often enough for
// the one-second timer and the light to look live.
constexpr int kFrameMs = 50;

int RunFirstLines(Session& session, const std::vector<std::string>& lines, std::ostream& errors) {
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string error;
        if (!session.Run(lines[i], error)) {
            errors << "corvane-sim: line " << i + 1 << " (" << lines[i] << "): " << error << '\n';
            return session.Stuck() ? 3 : 2;
        }
    }
    return 0;
}

}  // namespace

int RunInteractive(sim::SimWorld& world, const std::vector<std::string>& firstLines, std::ostream& errors) {
    Session session(world);
    if (const int status = RunFirstLines(session, firstLines, errors); status != 0) return status;
    {
        Terminal terminal;
        Controller controller(world, session);
        sim::RealTimeFollower realTime;
        for (bool going = true; going;) {
            controller.CatchUp();
            terminal.Draw(controller.Pane(terminal.Width(), terminal.Height()));
            const auto key = terminal.ReadKey(kFrameMs);
            session.Elapse(realTime.TakeElapsedMs());
            if (key) going = controller.OnKey(*key);
            if (session.Stuck()) controller.Say("the simulated world can make no progress; :quit ends");
        }
    }
    return session.Finish();
}

}  // namespace interactive
