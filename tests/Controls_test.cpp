/*
 * Drives the controls screen of a headless game through simulated key presses and checks both the
 * stored bindings and the drawn pixels. A fixture starts the game, walks the menus to the screen
 * and rebinds slots; its helpers share one game state and one set of held keys. Slots 0 to 7 hold
 * key codes, with 0 for an empty slot, and cursor position 8 is the way back to the main menu. A
 * test must call start, then openAt, before it moves, rebinds or looks at a slot. Tests that load
 * a bindings file write it before start, because the slots are already filled from it when start
 * returns.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "menus/ControlsScreen.h"
#include "tests/support/Harness.h"
#include "tests/support/ScreenCheck.h"

namespace {

// Arrows are named by lower-case letters and the letter keys by capitals, so the default W and Up
// can be told apart on screen. "?" is shared: it names the slash key as well as every code here
// that cannot be bound.
TEST(KeyName, NamesEveryBindableKeyAndNothingElse) {
    const struct {
        unsigned code;
        const char* text;
    } cases[] = {
        {SDLK_a, "A"},
        {SDLK_j, "J"},
        {SDLK_z, "Z"},
        {SDLK_TAB, "TAB"},
        {SDLK_SPACE, "SPACE"},
        {SDLK_QUOTE, "\""},
        {SDLK_COMMA, "<"},
        {SDLK_PERIOD, ">"},
        {SDLK_SLASH, "?"},
        {SDLK_SEMICOLON, ":"},
        {SDLK_LEFTBRACKET, "["},
        {SDLK_RIGHTBRACKET, "]"},
        {SDLK_UP, "w"},
        {SDLK_DOWN, "s"},
        {SDLK_RIGHT, "d"},
        {SDLK_LEFT, "a"},
        {SDLK_RSHIFT, "RSHIFT"},
        {SDLK_LSHIFT, "LSHIFT"},
        {SDLK_RCTRL, "RCTRL"},
        {SDLK_LCTRL, "LCTRL"},
        {SDLK_RALT, "RALT"},
        {SDLK_LALT, "LALT"},
        // An empty slot, and codes the game cannot bind.
        {0, "*"},
        {SDLK_0, "?"},
        {SDLK_RETURN, "?"},
        {SDLK_ESCAPE, "?"},
        {SDLK_BACKQUOTE, "?"},
        {SDLK_DELETE, "?"},
        {SDLK_KP0, "?"},
        {SDLK_RMETA, "?"},
        {SDLK_LAST, "?"},
        {65535, "?"},
    };
    for (const auto& c : cases) EXPECT_STREQ(keyName(std::uint16_t(c.code)), c.text) << "code " << c.code;
}

class ControlsScreen : public ::testing::Test {
protected:
    // Covers tests that leave early through a failed ASSERT; after a stop in the test body it does
    // nothing, since s is null by then.
    void TearDown() override { stop(); }

    void start(const std::string& workDir = "") { s = startHeadless(1, workDir); }

    void stop() {
        if (!s) return;
        // The game state goes first, while what stopHeadless shuts down is still up.
        s.reset();
        stopHeadless();
    }

    // From the main menu: down to "УПРАВЛЕНИЕ", Return, then down to `slot`.
    void openAt(int slot) {
        // Three steps down land on main menu item 3, the value menuCursor still has after the
        // screen is left.
        for (int i = 0; i < 3; ++i) tap(*s, keys, SDLK_DOWN);
        tap(*s, keys, SDLK_RETURN);
        ASSERT_TRUE((s->showing == Screen::controls));
        moveTo(slot);
    }

    // Takes 0 to 8 and needs the controls screen open with no key awaited: during a wait the
    // arrows are bound instead of moving the cursor. Down at 8 stays at 8, so a larger slot would
    // never end the first loop.
    void moveTo(int slot) {
        while (s->menus.subCursor < slot) tap(*s, keys, SDLK_DOWN);
        while (s->menus.subCursor > slot) tap(*s, keys, SDLK_UP);
        ASSERT_EQ(s->menus.subCursor, slot);
    }

    // Return on `slot`, then the given keys down together in one pass.
    void rebind(int slot, std::initializer_list<SDLKey> pressed) {
        moveTo(slot);
        tap(*s, keys, SDLK_RETURN);
        ASSERT_TRUE(s->menus.awaitingKey);
        // All keys go down before the single pass, so the game meets them together; separate taps
        // would end the wait at the first one.
        for (SDLKey k : pressed) keys.down(k);
        pass(*s, keys);
        // The second pass lets the game see the keys released, so that none is still held when the
        // next tap comes.
        keys.clear();
        pass(*s, keys);
    }

    // Two columns of four: slot 6 is in the right column, third row, at x 540 and y 360 + 30 * 2 =
    // 420.
    static int nameX(int slot) { return slot < 4 ? 420 : 540; }
    static int nameY(int slot) { return 360 + 30 * (slot % 4); }

    ::testing::AssertionResult slotShows(int slot, const char* text) {
        return showsText(*s, text, nameX(slot), nameY(slot));
    }

    ::testing::AssertionResult messageShows(const char* text) {
        return showsText(*s, s->bigFont.get(), text, s->messageColour, 250, 486);
    }

    // Looks for a single pixel of the message colour, from the corner where messages start to x
    // 799, and so rules out any message in that colour, whatever its text.
    bool messageAreaHasMessageColour() {
        for (int y = 486; y < 502; ++y)
            for (int x = 250; x < 800; ++x)
                if (pixelAt(s->screen, x, y) == 0x990000u) return true;
        return false;
    }

    std::unique_ptr<GameState> s;
    Keys keys;
};

TEST_F(ControlsScreen, ShowsTheDefaultBindingsLabelsAndSelector) {
    start();
    openAt(0);
    const char* names[8] = {"W", "A", "S", "D", "w", "a", "s", "d"};
    for (int slot = 0; slot < 8; ++slot) EXPECT_TRUE(slotShows(slot, names[slot])) << "slot " << slot;
    const char* labels[4] = {"ПРЫЖОК", "ВЛЕВО", "ВНИЗ", "ВПРАВО"};
    for (int row = 0; row < 4; ++row) EXPECT_TRUE(showsText(*s, labels[row], 250, 360 + 30 * row));
    EXPECT_TRUE(showsText(*s, "НАЗАД", 370, 520));
    EXPECT_FALSE(messageAreaHasMessageColour());
    // The selector walks the left column, then the right one, then "НАЗАД".
    for (int slot = 0; slot < 9; ++slot) {
        SCOPED_TRACE(slot);
        moveTo(slot);
        if (slot < 8)
            EXPECT_TRUE(showsPicture(*s, Picture::selector, nameX(slot) - 22, nameY(slot) + 2));
        else
            EXPECT_TRUE(showsPicture(*s, Picture::selector, 348, 522));
    }
    // The cursor does not wrap round from the last position to the first.
    tap(*s, keys, SDLK_DOWN);
    EXPECT_EQ(s->menus.subCursor, 8);
}

TEST_F(ControlsScreen, ReturnWaitsForAKeyAndTheKeyFillsTheSlot) {
    start();
    openAt(0);
    tap(*s, keys, SDLK_RETURN);
    EXPECT_TRUE(s->menus.awaitingKey);
    EXPECT_EQ(s->bindings.slots[0], SDLK_w);  // kept until a new key comes
    // The star here marks the wait, not an empty slot: the binding is still W.
    EXPECT_TRUE(slotShows(0, "*"));
    EXPECT_TRUE(messageShows("ВВЕДИТЕ НОВУЮ КЛАВИШУ"));

    // Keys that cannot be bound are not taken; Return only waits again.
    for (SDLKey k : {SDLK_ESCAPE, SDLK_1, SDLK_F1, SDLK_KP5, SDLK_RETURN}) tap(*s, keys, k);
    EXPECT_TRUE(s->menus.awaitingKey);
    EXPECT_EQ(s->bindings.slots[0], SDLK_w);
    EXPECT_EQ(s->menus.subCursor, 0);

    keys.down(SDLK_j);
    // One pass both stores the key and redraws the slot, so the checks need no release first.
    pass(*s, keys);
    EXPECT_FALSE(s->menus.awaitingKey);
    EXPECT_EQ(s->bindings.slots[0], SDLK_j);
    EXPECT_TRUE(slotShows(0, "J"));
    EXPECT_FALSE(messageAreaHasMessageColour());
}

TEST_F(ControlsScreen, AKeyTakenFromAnotherSlotKeepsTheScreenOpenUntilRefilled) {
    start();
    openAt(0);
    rebind(0, {SDLK_LEFT});
    EXPECT_EQ(s->bindings.slots[0], SDLK_LEFT);
    // Left was the default of slot 5. A key belongs to one slot at a time, so binding it elsewhere
    // leaves 0 behind.
    EXPECT_EQ(s->bindings.slots[5], 0);
    EXPECT_TRUE(slotShows(0, "a"));
    EXPECT_TRUE(slotShows(5, "*"));

    moveTo(8);
    tap(*s, keys, SDLK_RETURN);
    EXPECT_TRUE((s->showing == Screen::controls));
    EXPECT_TRUE(s->menus.keysIncompleteShown);
    EXPECT_TRUE(messageShows("НЕ ВСЕ КЛАВИШИ ЗАДАНЫ"));
    // A repeated Return neither leaves the screen nor clears the refusal.
    tap(*s, keys, SDLK_RETURN);
    EXPECT_TRUE((s->showing == Screen::controls));
    EXPECT_TRUE(messageShows("НЕ ВСЕ КЛАВИШИ ЗАДАНЫ"));

    // Return on a slot replaces the refusal with the request.
    moveTo(5);
    tap(*s, keys, SDLK_RETURN);
    EXPECT_FALSE(s->menus.keysIncompleteShown);
    EXPECT_TRUE(messageShows("ВВЕДИТЕ НОВУЮ КЛАВИШУ"));
    keys.down(SDLK_k);
    pass(*s, keys);
    keys.clear();
    pass(*s, keys);
    EXPECT_TRUE(slotShows(5, "K"));
    EXPECT_FALSE(messageAreaHasMessageColour());

    moveTo(8);
    tap(*s, keys, SDLK_RETURN);
    EXPECT_FALSE((s->showing == Screen::controls));
    EXPECT_EQ(s->menus.subCursor, 0);
    EXPECT_EQ(s->menus.menuCursor, 3);
    // The main menu cursor stayed on the controls item, so one Return opens the screen again, with
    // its own cursor back at the top.
    tap(*s, keys, SDLK_RETURN);
    EXPECT_TRUE((s->showing == Screen::controls));
    EXPECT_EQ(s->menus.subCursor, 0);
}

TEST_F(ControlsScreen, SeveralKeysInOnePassLeaveTheLastInScanOrder) {
    // Each pressed key takes the slot in turn and leaves its old one, even if a later key replaces
    // it. In the last case A empties slot 1, then right Shift and left Alt follow, so slot 4 ends
    // with Alt and slot 1 with 0.
    const struct {
        int slot;
        std::initializer_list<SDLKey> pressed;
        std::uint16_t want[8];
    } cases[] = {
        // The slot's own key again: nothing changes.
        {0, {SDLK_w}, {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_UP, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT}},
        // Space comes after every letter; both leave their old slots.
        {2, {SDLK_SPACE, SDLK_d}, {SDLK_w, SDLK_a, SDLK_SPACE, 0, SDLK_UP, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT}},
        // Left (276) comes after Up (273); each empties its old slot.
        {1, {SDLK_UP, SDLK_LEFT}, {SDLK_w, SDLK_LEFT, SDLK_s, SDLK_d, 0, 0, SDLK_DOWN, SDLK_RIGHT}},
        // Letters in ascending code, then the others: Tab after z.
        {7, {SDLK_z, SDLK_TAB, SDLK_b}, {SDLK_w, SDLK_a, SDLK_s, SDLK_d, SDLK_UP, SDLK_LEFT, SDLK_DOWN, SDLK_TAB}},
        {4, {SDLK_LALT, SDLK_RSHIFT, SDLK_a}, {SDLK_w, 0, SDLK_s, SDLK_d, SDLK_LALT, SDLK_LEFT, SDLK_DOWN, SDLK_RIGHT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "slot " << c.slot);
        start();
        openAt(0);
        rebind(c.slot, c.pressed);
        for (int slot = 0; slot < 8; ++slot) {
            EXPECT_EQ(s->bindings.slots[slot], c.want[slot]) << "slot " << slot;
            EXPECT_TRUE(slotShows(slot, keyName(c.want[slot]))) << "slot " << slot;
        }
        EXPECT_EQ(s->menus.subCursor, c.slot);
        // Ends this game before the next start; assigning over a live state would create the new
        // game before the old one was destroyed.
        stop();
    }
}

TEST_F(ControlsScreen, UpAndDownWhileWaitingBindTheArrows) {
    start();
    openAt(2);
    tap(*s, keys, SDLK_RETURN);
    tap(*s, keys, SDLK_DOWN);
    EXPECT_EQ(s->menus.subCursor, 2);
    EXPECT_FALSE(s->menus.awaitingKey);
    EXPECT_EQ(s->bindings.slots[2], SDLK_DOWN);
    // Down was the default of slot 6, so it is emptied just as by a letter key.
    EXPECT_EQ(s->bindings.slots[6], 0);
    EXPECT_TRUE(slotShows(2, "s"));
    EXPECT_TRUE(slotShows(6, "*"));

    moveTo(6);
    tap(*s, keys, SDLK_RETURN);
    tap(*s, keys, SDLK_UP);
    EXPECT_EQ(s->menus.subCursor, 6);
    EXPECT_EQ(s->bindings.slots[6], SDLK_UP);
    EXPECT_EQ(s->bindings.slots[4], 0);
}

// A bindings file can hold codes the game never writes, even codes beyond
// SDL's key-state array. Such a key stays bound and shows as "?".
TEST_F(ControlsScreen, UnknownCodesFromTheFileStayBoundAndCountAsSet) {
    const std::string dir = makeScratchDataDir();
    std::ofstream(dir + "/data/controls.txt") << "70000 48 115 100 273 276 274 275";
    start(dir);
    // Slots keep 16 bits, so 70000 becomes 4464: no key the game can bind, but not 0 either.
    EXPECT_EQ(s->bindings.slots[0], 70000 % 65536);
    openAt(8);
    EXPECT_TRUE(slotShows(0, "?"));
    EXPECT_TRUE(slotShows(1, "?"));
    // Leaving is allowed although two slots show "?", because only a 0 counts as missing.
    tap(*s, keys, SDLK_RETURN);
    EXPECT_FALSE((s->showing == Screen::controls));

    // Every key but Return down at once: the capture reads only the bindable
    // keys and leaves the unknown codes where they are.
    tap(*s, keys, SDLK_RETURN);
    moveTo(3);
    tap(*s, keys, SDLK_RETURN);
    for (int key = 0; key < SDLK_LAST; ++key) keys.state.held[key] = 1;
    keys.up(SDLK_RETURN);
    pass(*s, keys);
    keys.clear();
    pass(*s, keys);
    EXPECT_FALSE(s->menus.awaitingKey);
    EXPECT_EQ(s->bindings.slots[0], 70000 % 65536);
    EXPECT_EQ(s->bindings.slots[1], SDLK_0);
    // Left Alt is the last key in scan order, so it is what remains in slot 3 after the other
    // bindable keys have passed through it.
    EXPECT_EQ(s->bindings.slots[3], SDLK_LALT);
    EXPECT_TRUE(slotShows(3, "LALT"));
}

TEST_F(ControlsScreen, AnEmptySlotFromTheFileShowsAStar) {
    const std::string dir = makeScratchDataDir();
    // The file lists slots in order from 0, so the fourth number, 0, empties slot 3, and 32 puts
    // Space in slot 0.
    std::ofstream(dir + "/data/controls.txt") << "32 97 115 0 273 276 274 275";
    start(dir);
    openAt(8);
    EXPECT_TRUE(slotShows(0, "SPACE"));
    EXPECT_TRUE(slotShows(3, "*"));
    // An empty slot that was loaded blocks leaving just like one emptied by rebinding.
    tap(*s, keys, SDLK_RETURN);
    EXPECT_TRUE((s->showing == Screen::controls));
    EXPECT_TRUE(messageShows("НЕ ВСЕ КЛАВИШИ ЗАДАНЫ"));
}

}  // namespace
