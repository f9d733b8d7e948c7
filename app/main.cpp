// Zomplet: start SDL and the game, run the loop, save and shut down; or play
// a replay back.

#include <SDL/SDL.h>

#include <csignal>
#include <ctime>
#include <string>

#include "app/CommandLine.h"
#include "app/GameState.h"
#include "app/Gamepad.h"
#include "app/MainLoop.h"
#include "app/PathLookup.h"
#include "app/ReplayCommands.h"
#include "app/ShutDown.h"
#include "app/StartUp.h"
#include "replay/SessionRecorder.h"

namespace {

int answerOrPlay(int argc, char** argv) {
    const CommandLine line = parseCommandLine(argc, argv);
    if (const std::optional<int> status = answerWithoutPlaying(line)) return *status;

    static GameState state;  // the one record of the whole game, for the program's life
    const GamePaths paths = findGamePaths(systemPathClues());
    if (line.action == CommandLine::Action::verify) return verifyReplay(state, line.replayFile, paths);
    if (line.action == CommandLine::Action::replay) return watchReplay(state, line.replayFile, paths, line.scale);

    const StartOptions options{.seed = static_cast<unsigned>(std::time(nullptr)),
                               .depth = 0,
                               .paths = paths,
                               .windowed = line.windowed,
                               .scale = line.scale};
    if (!startUpOrSayWhy(state, options)) return 1;
    SessionRecorder recorder(state.startTexts, state.display.refusals, options);
    {
        const Gamepad pad;  // closed before the libraries end
        runMainLoop(state, recorder, pad);
    }
    return shutDown(state, &recorder);
}

}  // namespace

int main(int argc, char** argv) {
    // A write to a closed pipe fails as one to a full device does, and is
    // said and counted like it, rather than ending the game by a signal,
    // perhaps in the middle of its save.
    std::signal(SIGPIPE, SIG_IGN);
    return statusAfterOutputs(answerOrPlay(argc, argv));
}
