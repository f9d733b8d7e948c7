// Long play: run after run through every ending, with pickups, hits and
// pauses, must leave the heap and the live surfaces where the first runs
// left them.

#include <SDL/SDL.h>

#include <cstdlib>

#include "tests/support/HeadlessTest.h"
#include "tests/support/HeapCounter.h"
#include "tests/support/LiveObjects.h"

namespace {

// A new best score for each run: "2" first and "0" last like all the others,
// since the outer glyphs decide how wide a rendered number is.
std::uint16_t recordScore(int runNumber) {
    return static_cast<std::uint16_t>(2100 + 10 * runNumber);
}

// How a scripted run ends.
enum class Ending { newRecord, noRecord, pauseExit };

// What the game holds at one moment.
struct Held {
    long long blocks, bytes;
    std::size_t surfaces;
};

class LongPlay : public HeadlessTest {
protected:
    long frames = 0;

    void step() {
        pass(s, keys);
        ++frames;
    }

    void tapKey(SDLKey key) {
        step();  // the key up first, so that a latch sees a fresh press
        keys.down(key);
        step();
        keys.up(key);
    }

    // Goes after the bonus item and jumps up to it, so that pickups come
    // often, except while the minus item crosses the window: then it goes
    // to meet it, jumping into it when it flies high. Pauses for a moment
    // every 300 frames.
    void play(long frame) {
        keys.clear();
        const bool hazardCrossing = s.run.hazardActive && s.run.hazardX > -16 && s.run.hazardX < 800;
        const int targetX = hazardCrossing ? s.run.hazardX : s.run.itemX;
        const int targetY = hazardCrossing ? s.run.hazardY : s.run.itemY;
        const int dx = targetX - s.run.playerX;
        if (dx < -4) keys.down(SDLK_a);
        if (dx > 4) keys.down(SDLK_d);
        if (std::abs(dx) < 40 && s.run.playerY > targetY) keys.down(SDLK_w);
        if (frame % 300 == 299) pauseAndContinue();
        step();
    }

    void pauseAndContinue() {
        keys.clear();
        tapKey(SDLK_ESCAPE);
        for (int i = 0; i < 20; ++i) step();
        tapKey(SDLK_RETURN);  // "ПРОДОЛЖИТЬ" is selected
    }

    void startRunFromMenu() {
        keys.clear();
        s.menus.menuCursor = 0;
        tapKey(SDLK_RETURN);  // "НОВАЯ ИГРА"
    }

    // A whole run lasts thirty clock seconds rather than ninety: its frames
    // repeat the same few states, and the end of its clock is the same.
    void oneRun(Ending ending, int runNumber) {
        startRunFromMenu();
        ASSERT_TRUE(s.runActive());
        s.run.secondsLeft = 30;
        for (long frame = 0; s.runActive() && !s.runOver(); ++frame) {
            if (ending == Ending::pauseExit && frame == 600) {
                keys.clear();
                tapKey(SDLK_ESCAPE);
                keys.down(SDLK_DOWN);
                tapKey(SDLK_RETURN);  // "ВЫХОД В МЕНЮ"
                break;
            }
            // The last second decides the ending: a score above every record, or none.
            if (s.run.secondsLeft == 0) s.run.score = ending == Ending::newRecord ? recordScore(runNumber) : 0;
            play(frame);
        }
        keys.clear();
        for (const SDLKey letter : {SDLK_z, SDLK_o, SDLK_m, SDLK_p, SDLK_l})
            if (s.runActive() && s.nameEntryActive()) tapKey(letter);
        for (int i = 0; i < 10 && s.runActive(); ++i) tapKey(SDLK_RETURN);
        ASSERT_FALSE(s.runActive());
        step();  // back in the main menu
    }

    void oneOfEachEnding(int& runNumber) {
        for (const Ending ending : {Ending::newRecord, Ending::noRecord, Ending::pauseExit}) {
            oneRun(ending, runNumber++);
            if (HasFatalFailure()) return;
        }
    }

    // Taken at the start of a run, when the score text is "0" again, with the
    // mixer's thread held so that it cannot be halfway through a block.
    Held startOfRun() {
        startRunFromMenu();
        SDL_LockAudio();
        const Held held{heapBlocksInUse(), heapInUse(), liveSurfaces()};
        SDL_UnlockAudio();
        return held;
    }
};

TEST_F(LongPlay, TwentySevenRunsGrowNeitherTheHeapNorTheLiveSurfaces) {
    // Records that look like every new one, so that the ten record texts keep
    // their sizes when new records push the old ones down.
    for (int row = 0; row < 5; ++row) s.records.rows[row] = {"ZOMPL", recordScore(-1 - row)};
    renderRecordTexts(s, s.records);
    int runs = 0;
    oneOfEachEnding(runs);  // fills the glyph caches and the blitter's maps

    const Held first = startOfRun();
    while (runs < 27 && !HasFatalFailure()) {
        oneOfEachEnding(runs);
        const Held now = startOfRun();
        EXPECT_EQ(now.surfaces, first.surfaces) << "after " << runs << " runs";
        EXPECT_EQ(now.blocks, first.blocks) << "heap blocks after " << runs << " runs";
        // glibc may meet a request with a free chunk 16 bytes larger than the
        // one before, when the rest would be too small to keep; the same
        // blocks then hold a few such steps more or less.
        EXPECT_LE(std::abs(now.bytes - first.bytes), 64) << "heap bytes after " << runs << " runs";
        if (HasFailure()) break;
    }
    EXPECT_EQ(runs, 27) << "after " << frames << " frames";
}

}  // namespace
