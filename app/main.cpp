// Zomplet: start SDL and the game, run the loop, save and shut down.

#include <SDL/SDL.h>

#include <ctime>

#include "app/GameState.h"
#include "app/MainLoop.h"
#include "app/Notice.h"

int main(int, char**) {
    static GameState state;  // the one record of the whole game, for the program's life
    try {
        startUp(state, {static_cast<unsigned>(std::time(nullptr)), 0});
    } catch (const StartupError& e) {
        notice(e.what());
        SDL_Quit();
        return 1;
    }
    runMainLoop(state);
    return shutDown(state);
}
