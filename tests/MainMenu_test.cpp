/*
 * Drives the main menu with simulated keys, one pass at a time, and checks the cursor, the screen
 * showing, the sounds started and the pixels drawn. Most tests place the cursor directly, press
 * keys and run passes on the state they share through the fixture. That state lasts through a
 * test's whole table of cases, so sound counts are compared with a count taken earlier, and each
 * case ends with the keys released. The last test needs no passes: it calls the entry step alone
 * on a fresh menu state for each screen.
 */
#include "tests/support/HeadlessTest.h"

namespace {

// The menu's background as pixelAt reads it. The drawing tests take any other value inside a
// rectangle as proof that something was drawn there.
constexpr std::uint32_t menuBlue = 0x5C94FC;

class MainMenuTest : public HeadlessTest {
protected:
    // A running total that isn't reset between cases, so callers in a loop subtract an earlier
    // reading.
    std::uint32_t started(Sound sound) const { return s.sounds.started[static_cast<int>(sound)]; }
};

// With both keys down, one pass handles both: from 5, Up goes to 4 and Down returns to 5, so the
// cursor ends where it began but two sounds start.
TEST_F(MainMenuTest, UpAndDownMoveOnePlacePerPressWithinTheBoundsAndSoundOnlyWhenMoving) {
    struct Case {
        int from;
        std::vector<SDLKey> held;  // down together in one pass
        int to;
        std::uint32_t updowns;
    } const cases[] = {
        {0, {SDLK_DOWN}, 1, 1},
        {3, {SDLK_UP}, 2, 1},
        {0, {SDLK_UP}, 0, 0},             // the top bound is silent
        {5, {SDLK_DOWN}, 5, 0},           // and so is the bottom
        {0, {SDLK_UP, SDLK_DOWN}, 1, 1},  // Up first at the bound, then Down
        {2, {SDLK_UP, SDLK_DOWN}, 2, 2},
        {5, {SDLK_UP, SDLK_DOWN}, 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        s.menus.menuCursor = static_cast<std::uint8_t>(c.from);
        const std::uint32_t before = started(Sound::updown);
        keys.clear();
        for (SDLKey k : c.held) keys.down(k);
        pass(s, keys);
        pass(s, keys);  // still held: the latches hold it to one step
        EXPECT_EQ(s.menus.menuCursor, c.to);
        EXPECT_EQ(started(Sound::updown) - before, c.updowns);
        // A pass without keys releases the latches; otherwise the next case's press could count as
        // still held.
        pass(s, keys.clear());
    }
}

// A press that moves nothing must still set its latch. From 0 with Up held, Down leads to 1; were
// Up not latched, the following pass would return the cursor to 0 with a second sound.
TEST_F(MainMenuTest, KeyPressedAtTheBoundStillNeedsAReleaseBeforeItMovesTheCursor) {
    struct Case {
        int bound;
        SDLKey held, other;
        int away;  // where the other key takes the cursor
    } const cases[] = {
        {0, SDLK_UP, SDLK_DOWN, 1},  // Up on "НОВАЯ ИГРА"
        {5, SDLK_DOWN, SDLK_UP, 4},  // Down on "ВЫХОД"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        s.menus.menuCursor = static_cast<std::uint8_t>(c.bound);
        const std::uint32_t before = started(Sound::updown);
        pass(s, keys.clear().down(c.held));  // at the bound: nothing moves
        tap(s, keys, c.other);               // with the held key still down, the cursor leaves the bound
        pass(s, keys);
        EXPECT_EQ(s.menus.menuCursor, c.away) << "the press made at the bound acted once the cursor could move";
        EXPECT_EQ(started(Sound::updown) - before, 1u);
        pass(s, keys.up(c.held));
        pass(s, keys.down(c.held));
        EXPECT_EQ(s.menus.menuCursor, c.bound) << "a fresh press moves it";
        pass(s, keys.clear());
    }
}

TEST_F(MainMenuTest, ReturnOpensEachScreenAndComesBackToTheSameItem) {
    struct Case {
        int item;
        Screen screen;
    } const cases[] = {
        {1, Screen::records},
        {2, Screen::settings},
        {3, Screen::controls},
        {4, Screen::help},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        s.menus.menuCursor = static_cast<std::uint8_t>(c.item);
        // Any value but 0, so that the reset on entering the settings or controls shows.
        s.menus.subCursor = 2;
        const std::uint32_t selects = started(Sound::select);
        tap(s, keys, SDLK_RETURN);
        EXPECT_EQ(s.showing, c.screen);
        if (c.item == 2 || c.item == 3) {
            EXPECT_EQ(s.menus.subCursor, 0);
            s.menus.subCursor = c.item == 2 ? 3 : 8;  // onto "НАЗАД"
        }
        tap(s, keys, SDLK_RETURN);
        EXPECT_EQ(s.showing, Screen::mainMenu);
        EXPECT_EQ(s.menus.menuCursor, c.item);
        // One sound for opening the screen and one for leaving it.
        EXPECT_EQ(started(Sound::select) - selects, 2u);
    }
}

TEST_F(MainMenuTest, HeldReturnActsOnceAndExitStillDrawsTheMenu) {
    s.menus.menuCursor = 1;
    pass(s, keys.down(SDLK_RETURN));
    pass(s, keys);
    EXPECT_TRUE((s.showing == Screen::records)) << "a held Return must not close the screen it opened";
    pass(s, keys.clear());
    pass(s, keys.down(SDLK_RETURN));
    EXPECT_FALSE((s.showing == Screen::records));
    pass(s, keys.clear());

    s.menus.menuCursor = 5;
    // Blackened first, so the blue found below can only come from the pass that handled the exit.
    SDL_FillRect(s.screen, nullptr, 0);
    pass(s, keys.down(SDLK_RETURN));
    EXPECT_FALSE(s.appRunning);
    EXPECT_EQ(pixelAt(s.screen, 0, 0), menuBlue);
    // Opening the records, closing them and exiting make three; the pass with Return still held
    // adds none.
    EXPECT_EQ(started(Sound::select), 3u);
}

TEST_F(MainMenuTest, DrawsBackgroundLogoItemsAndSelectorBesideTheCurrentItem) {
    s.menus.menuCursor = 2;
    pass(s, keys);
    EXPECT_EQ(pixelAt(s.screen, 799, 0), menuBlue);
    SDL_Surface* logo = picture(s, Picture::logo);
    // One differing pixel is enough, so this shows that something is drawn in the logo's place,
    // not that the picture is right.
    EXPECT_TRUE(
        anyPixelOtherThan(s.screen, {150, 40, static_cast<Uint16>(logo->w), static_cast<Uint16>(logo->h)}, menuBlue));
    EXPECT_TRUE(anyPixelOtherThan(s.screen, {330, 400, 100, 16}, menuBlue)) << "НАСТРОЙКА";
    SDL_Surface* selector = picture(s, Picture::selector);
    const SDL_Rect at{306, 402, static_cast<Uint16>(selector->w), static_cast<Uint16>(selector->h)};
    EXPECT_TRUE(anyPixelOtherThan(s.screen, at, menuBlue));
    EXPECT_FALSE(anyPixelOtherThan(s.screen, {306, 330, 20, 10}, menuBlue)) << "no selector on the first item";
}

TEST_F(MainMenuTest, NightModeDoesNotColourTheMenus) {
    s.scenery.nightMode = true;
    // A black sky would visibly darken the blue if the night colouring reached the menu.
    s.scenery.skyR = s.scenery.skyG = s.scenery.skyB = 0;
    pass(s, keys);
    EXPECT_EQ(pixelAt(s.screen, 0, 599), menuBlue);
}

// The menus' entry step on their own slice: the settings and the controls
// open on their first line, and leave it there for the main menu; nothing
// else of the menus changes, the main menu's item least of all.
TEST(MenuEntry, OnlyTheSettingsControlsAndMainMenuPutTheSubCursorBack) {
    const struct {
        Screen screen;
        int subCursor;
    } cases[] = {{Screen::mainMenu, 0}, {Screen::settings, 0}, {Screen::controls, 0},      {Screen::records, 6},
                 {Screen::help, 6},     {Screen::run, 6},      {Screen::secretLocation, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.screen));
        MenuState menus;
        menus.menuCursor = 4;
        // Starts away from 0, so an expected 6 means untouched and 0 means put back.
        menus.subCursor = 6;
        menus.awaitingKey = menus.keysIncompleteShown = true;
        menus.upLatch.set = true;
        enterMenuScreen(menus, c.screen);
        EXPECT_EQ(menus.subCursor, c.subCursor);
        EXPECT_EQ(menus.menuCursor, 4);
        EXPECT_TRUE(menus.awaitingKey && menus.keysIncompleteShown && menus.upLatch.set);
    }
}

}  // namespace
