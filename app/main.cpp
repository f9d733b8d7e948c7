// Zomplet: start SDL and the game, run the loop, save and shut down.

#include <SDL/SDL.h>

#include <ctime>

#include "app/CommandLine.h"
#include "app/GamePaths.h"
#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/Notice.h"

int main(int argc, char** argv) {
    const CommandLine line = parseCommandLine(argc, argv);
    if (const std::optional<int> status = answerWithoutPlaying(line)) return *status;

    static GameState state;  // the one record of the whole game, for the program's life
    const StartOptions options{.seed = static_cast<unsigned>(std::time(nullptr)),
                               .depth = 0,
                               .paths = findGamePaths(systemPathClues()),
                               .windowed = line.windowed};
    try {
        startUp(state, options);
    } catch (const StartupError& e) {
        notice(e.what());
        SDL_Quit();
        return 1;
    }
    runMainLoop(state);
    return shutDown(state);
}
