// A long headless session: a random player, from a fixed seed, goes through
// the menus and every screen, plays whole runs with pauses, names records with
// the typed codes and visits the secret location. After every pass each
// surface the game has made is still held in its state or has been freed, and
// the state stays within its bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/HeadlessTest.h"
#include "tests/support/LiveObjects.h"

namespace {

// The texts are nothing but text sprites, so they can be walked as an array.
static_assert(sizeof(Texts) % sizeof(TextSprite) == 0);

// Every surface the state holds: the icon, the pictures and the texts.
std::size_t heldSurfaces(const GameState& s) {
    std::size_t held = s.icon ? 1 : 0;
    for (const SurfaceHandle& p : s.pictures) held += p ? 1 : 0;
    const auto* sprites = reinterpret_cast<const TextSprite*>(&s.texts);
    for (std::size_t i = 0; i < sizeof(Texts) / sizeof(TextSprite); ++i) held += sprites[i].surface ? 1 : 0;
    return held;
}

bool nameCharacter(char c) {
    return c == ' ' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}

// Keys the controls screen can bind, some letters, the arrows and others.
const SDLKey bindable[] = {SDLK_w,     SDLK_a,   SDLK_s,      SDLK_d,     SDLK_i,     SDLK_j,
                           SDLK_k,     SDLK_l,   SDLK_UP,     SDLK_DOWN,  SDLK_LEFT,  SDLK_RIGHT,
                           SDLK_SPACE, SDLK_TAB, SDLK_LSHIFT, SDLK_RCTRL, SDLK_PERIOD};

const char* const codes[] = {"DUSKY", "CHIME", "TUNES"};

class Soak : public HeadlessTest {
protected:
    Soak() : HeadlessTest(2026) {}

    int roll(int n) { return static_cast<int>(dice() % static_cast<unsigned>(n)); }

    void check(bool holds, const std::string& what) {
        if (!holds) throw std::runtime_error(what + " (after pass " + std::to_string(passes) + ")");
    }

    // One pass, then what must hold after any pass.
    void step() {
        pass(s, keys);
        ++passes;
        check(liveSurfaces() == heldSurfaces(s),
              "every surface made is held or freed: " + std::to_string(liveSurfaces()) + " live, " +
                  std::to_string(heldSurfaces(s)) + " held");
        check(s.menus.menuCursor <= 5 && s.menus.subCursor >= 0 && s.menus.subCursor <= 8, "menu cursors");
        check(s.results.nameCursor <= 5 && s.results.nameBuffer[5] == '\0', "name cursor and buffer");
        for (int i = 0; i < 5; ++i) check(nameCharacter(s.results.nameBuffer[i]), "typed name");
        checkCharacterPlace();
    }

    // In a run the bounds keep the whole character inside the window. The
    // secret location bounces it by two pixels from wherever the run left it
    // and turns it only once it stands at or past an edge: from an odd x that
    // is one pixel beyond either edge.
    void checkCharacterPlace() {
        const int right = 800 - s.run.playerSrc.w;
        if (s.runActive()) check(s.run.playerX >= 0 && s.run.playerX <= right, "character inside the window in a run");
        if (s.secretActive())
            check(s.run.playerX >= -1 && s.run.playerX <= right + 1, "character at most a pixel past the edges");
    }

    void tapKey(SDLKey key) {
        keys.down(key);
        step();
        keys.up(key);
        step();
    }

    // Holds a key for up to `passCount` passes of a run or the secret
    // location. Once the menus take over the key goes up: they wait for an
    // event, and the next one is this key's release.
    void holdKey(SDLKey key, int passCount) {
        keys.down(key);
        for (int i = 0; i < passCount && (i == 0 || s.runActive() || s.secretActive()); ++i) step();
        keys.up(key);
        step();
    }

    void moveCursorTo(int target, int current) {
        for (; current < target; ++current) tapKey(SDLK_DOWN);
        for (; current > target; --current) tapKey(SDLK_UP);
    }

    // --- the menus ---

    void openItem(int item) {
        moveCursorTo(item, s.menus.menuCursor);
        tapKey(SDLK_RETURN);
    }

    void visitRecordsOrHelp(int item) {
        openItem(item);
        check((s.showing == Screen::records) || (s.showing == Screen::help), "records or help open");
        for (int i = roll(4); i > 0; --i) tapKey(roll(2) ? SDLK_UP : SDLK_DOWN);
        tapKey(SDLK_RETURN);
    }

    void visitSettings() {
        openItem(2);
        check((s.showing == Screen::settings), "settings open");
        for (int i = 3 + roll(12); i > 0; --i) {
            switch (roll(5)) {
                case 0: tapKey(SDLK_UP); break;
                case 1: tapKey(SDLK_DOWN); break;
                case 2: tapKey(roll(2) ? SDLK_LEFT : SDLK_RIGHT); break;
                case 3: tapKey(roll(2) ? SDLK_a : SDLK_d); break;
                default:
                    if (s.menus.subCursor < 3) tapKey(SDLK_RETURN);  // "НАЗАД" only at the end
            }
        }
        moveCursorTo(3, s.menus.subCursor);
        tapKey(SDLK_RETURN);
        check(!(s.showing == Screen::settings), "settings closed");
    }

    void bindSlot(int slot, SDLKey key) {
        moveCursorTo(slot, s.menus.subCursor);
        tapKey(SDLK_RETURN);
        check(s.menus.awaitingKey, "waiting for a key");
        tapKey(key);
    }

    void visitControls() {
        openItem(3);
        check((s.showing == Screen::controls), "controls open");
        for (int i = roll(4); i > 0; --i) bindSlot(roll(8), bindable[roll(std::size(bindable))]);
        moveCursorTo(8, s.menus.subCursor);
        tapKey(SDLK_RETURN);  // refused while a slot is empty
        for (int slot = 0; slot < 8; ++slot) {
            if (s.bindings.slots[slot] != 0) continue;
            for (SDLKey key : bindable)
                if (std::find(std::begin(s.bindings.slots), std::end(s.bindings.slots), key) ==
                    std::end(s.bindings.slots)) {
                    bindSlot(slot, key);
                    break;
                }
        }
        moveCursorTo(8, s.menus.subCursor);
        tapKey(SDLK_RETURN);
        check(!(s.showing == Screen::controls) && s.bindings.allSet(), "controls closed with every key bound");
    }

    void visitSubScreen(int which) {
        switch (which) {
            case 0: visitRecordsOrHelp(1); break;
            case 1: visitSettings(); break;
            case 2: visitControls(); break;
            default: visitRecordsOrHelp(4); break;
        }
    }

    // --- a run ---

    SDLKey bound(int action) { return static_cast<SDLKey>(s.bindings.slots[action + 4 * roll(2)]); }

    // The movement keys of one pass: mostly after the bonus item, jumping up
    // to it, sometimes wandering or ducking, never long enough for the secret.
    void steer() {
        keys.clear();
        if (--intentLeft <= 0) {
            intent = roll(12);
            intentLeft = 5 + roll(40);
        }
        if (intent == 11) {
            keys.down(bound(2));
        } else if (intent == 10) {
            keys.down(bound(wanderRight ? 3 : 1));
            if (intentLeft == 1) wanderRight = roll(2);
        } else {
            const int dx = s.run.itemX - s.run.playerX;
            if (dx < -4) keys.down(bound(1));
            if (dx > 4) keys.down(bound(3));
            if (std::abs(dx) < 40 && s.run.playerY > s.run.itemY) keys.down(bound(0));
        }
        if (roll(40) == 0) keys.down(bound(0));
    }

    void pauseAndContinue() {
        keys.clear();
        holdKey(SDLK_ESCAPE, 1 + roll(3));
        check(s.paused(), "paused");
        ++pauses;
        for (int i = roll(6); i > 0; --i) {
            tapKey(roll(2) ? SDLK_UP : SDLK_DOWN);
            for (int k = roll(20); k > 0; --k) step();
        }
        keys.down(SDLK_UP);
        step();
        holdKey(SDLK_RETURN, 1);
        keys.up(SDLK_UP);
        check(!s.paused() && s.runActive(), "the run goes on after the pause");
    }

    void typeName() {
        keys.clear();
        while (s.results.nameCursor > 0) tapKey(SDLK_BACKSPACE);
        if (roll(3) == 0) tapKey(SDLK_RETURN);  // nothing typed yet: refused
        const char* code = codes[roll(3)];
        for (const char* c = code; *c; ++c) tapKey(static_cast<SDLKey>(SDLK_a + (*c - 'A')));
        tapKey(SDLK_SPACE);
        for (int i = roll(6); i > 0; --i) tapKey(SDLK_BACKSPACE);
        for (int i = roll(8); i > 0; --i) tapKey(static_cast<SDLKey>(roll(3) ? SDLK_a + roll(26) : SDLK_0 + roll(10)));
        if (s.results.nameCursor == 0) tapKey(SDLK_q);
        holdKey(SDLK_RETURN, 1 + roll(3));
        ++namesEntered;
    }

    void finishResults() {
        if (s.nameEntryActive()) {
            for (int i = roll(60); i > 0; --i) step();
            typeName();
        } else {
            for (int i = roll(60); i > 0; --i) step();
            holdKey(SDLK_RETURN, 1 + roll(3));
            ++runsOverWithoutRecord;
        }
        check(!s.runActive(), "back to the menus after the result screen");
    }

    // A whole run, to the end of its clock, which starts at 45 seconds rather
    // than 90: the second half of a run would only repeat the states of the
    // first, and the player still grows in most runs.
    void playWholeRun() {
        s.run.secondsLeft = 45;
        int nextPause = 200 + roll(700);
        while (s.runActive() && !s.runOver()) {
            if (--nextPause == 0) {
                pauseAndContinue();
                nextPause = 200 + roll(700);
                continue;
            }
            steer();
            step();
        }
        keys.clear();
        check(s.runOver(), "the clock ran out");
        ++wholeRuns;
        finishResults();
    }

    void leaveThroughThePause() {
        for (int i = 1 + roll(600); i > 0 && s.runActive(); --i) {
            steer();
            step();
        }
        keys.clear();
        holdKey(SDLK_ESCAPE, 1);
        tapKey(SDLK_DOWN);
        holdKey(SDLK_RETURN, 1 + roll(2));
        check(!s.runActive(), "left the run from the pause");
    }

    void visitSecretLocation() {
        // A few steps first, so that the scene begins from an odd x as often
        // as from an even one.
        keys.clear().down(bound(roll(2) ? 1 : 3));
        for (int i = roll(40); i > 0; --i) step();
        keys.clear().down(bound(0)).down(bound(2));
        while (s.runActive()) step();
        keys.clear();
        check(s.secretActive(), "the secret location follows the held keys");
        ++secretVisits;
        for (int i = roll(900); i > 0; --i) step();
        holdKey(SDLK_RETURN, 1 + roll(3));
        check(!s.secretActive(), "left the secret location");
    }

    std::mt19937 dice{20260101};
    long passes = 0;
    int intent = 0, intentLeft = 0;
    bool wanderRight = false;
    int wholeRuns = 0, namesEntered = 0, runsOverWithoutRecord = 0, secretVisits = 0, pauses = 0;
};

}  // namespace

TEST_F(Soak, TwentyWholeRunsThroughEveryScreenLeaveNothingBehind) {
    tapKey(SDLK_DOWN);  // the first menu pass
    const std::size_t baseline = liveSurfaces();
    for (int cycle = 0; wholeRuns < 20; ++cycle) {
        visitSubScreen(cycle % 4);
        if (roll(2)) visitSubScreen(roll(4));
        openItem(0);
        check(s.runActive(), "a run starts");
        if (cycle % 5 == 2)
            visitSecretLocation();
        else if (cycle % 7 == 4)
            leaveThroughThePause();
        else
            playWholeRun();
        tapKey(SDLK_DOWN);
    }
    // The secret location leaves its message surface empty until its first
    // character shows; every other surface is where start-up left it.
    EXPECT_EQ(liveSurfaces(), baseline - (s.texts.message.surface ? 0 : 1));
    EXPECT_GT(namesEntered, 0);
    EXPECT_GT(runsOverWithoutRecord, 0);
    EXPECT_GT(secretVisits, 0);
    EXPECT_GT(pauses, 0);
    for (const Record& row : s.records.rows) {
        const std::size_t length = strnlen(row.name, sizeof row.name);
        EXPECT_TRUE(length >= 1 && length <= 5 && row.name[0] != ' ') << row.name;
    }
}
