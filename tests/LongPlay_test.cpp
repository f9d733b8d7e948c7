// Long play: many runs, one after the other, must leave the heap and the
// number of live surfaces where the first runs left them.

#include <malloc.h>

#include <cstdlib>

#include "tests/support/HeadlessTest.h"
#include "tests/support/LiveObjects.h"

namespace {

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// A new best score for each run: "2" first and "0" last like all the others,
// since the outer glyphs decide how wide a rendered number is.
std::uint16_t recordScore(int runNumber) {
    return static_cast<std::uint16_t>(2100 + 10 * runNumber);
}

// How a scripted run ends.
enum class Ending { newRecord, noRecord, pauseExit };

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

    // Walks right for a second and left for a second, with a jump now and
    // then, and pauses for a moment every 1000 frames.
    void play(long frame) {
        keys.clear().down(frame % 120 < 60 ? SDLK_d : SDLK_a);
        if (frame % 45 < 12) keys.down(SDLK_w);
        if (frame % 1000 == 999) pauseAndContinue();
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
        s.menuCursor = 0;
        tapKey(SDLK_RETURN);  // "НОВАЯ ИГРА"
    }

    void oneRun(Ending ending, int runNumber) {
        startRunFromMenu();
        ASSERT_TRUE(s.runActive);
        for (long frame = 0; s.runActive && !s.runOver; ++frame) {
            if (ending == Ending::pauseExit && frame == 2000) {
                keys.clear();
                tapKey(SDLK_ESCAPE);
                keys.down(SDLK_DOWN);
                tapKey(SDLK_RETURN);  // "ВЫХОД В МЕНЮ"
                break;
            }
            // The last second decides the ending: a score above every record, or none.
            if (s.secondsLeft == 0) s.score = ending == Ending::newRecord ? recordScore(runNumber) : 0;
            play(frame);
        }
        keys.clear();
        for (const SDLKey letter : {SDLK_z, SDLK_o, SDLK_m, SDLK_p, SDLK_l})
            if (s.runActive && s.nameEntryActive) tapKey(letter);
        for (int i = 0; i < 10 && s.runActive; ++i) tapKey(SDLK_RETURN);
        ASSERT_FALSE(s.runActive);
        step();  // back in the main menu
    }

    void oneOfEachEnding(int& runNumber) {
        for (const Ending ending : {Ending::newRecord, Ending::noRecord, Ending::pauseExit}) {
            oneRun(ending, runNumber++);
            if (HasFatalFailure()) return;
        }
    }
};

TEST_F(LongPlay, HundredThousandFramesGrowNeitherTheHeapNorTheLiveSurfaces) {
    // Records that look like every new one, so that the ten record texts keep
    // their sizes when new records push the old ones down.
    for (int row = 0; row < 5; ++row) s.records.rows[row] = {"ZOMPL", recordScore(-1 - row)};
    renderRecordTexts(s);
    int runs = 0;
    oneOfEachEnding(runs);  // fills the glyph caches and the blitter's maps

    // Compared at the same moment, the start of a run, when the score text is "0" again.
    startRunFromMenu();
    const std::size_t heapAfterFirstRuns = heapInUse();
    const std::size_t surfacesAfterFirstRuns = liveSurfaces();
    while (frames < 100000 && !HasFatalFailure()) oneOfEachEnding(runs);
    startRunFromMenu();

    EXPECT_GE(runs, 20);
    EXPECT_EQ(liveSurfaces(), surfacesAfterFirstRuns);
    // The allocator keeps a few freed blocks per size at hand and counts them
    // as in use, so the figure wanders by some hundred bytes; one text
    // surface left behind in each run would add tens of kilobytes.
    EXPECT_LT(std::abs(static_cast<long>(heapInUse() - heapAfterFirstRuns)), 4096)
        << "after " << frames << " frames in " << runs << " runs";
}

}  // namespace
