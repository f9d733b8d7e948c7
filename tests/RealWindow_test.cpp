// The built game in a real X window, on both SDL 1.2 libraries that
// distributions ship: the classic one and sdl12-compat over SDL 2. A virtual
// X server, real key presses sent to the window, and the server's own frame
// buffer read back as pixels.

#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameTexts.h"
#include "core/PlayerTiers.h"
#include "core/ScreenLayout.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"
#include "tests/support/VirtualScreen.h"

namespace fs = std::filesystem;

namespace {

struct SdlLibrary {
    const char* name;
    const char* libraryPath;  // LD_LIBRARY_PATH for the game, "" for the system's default
};

void PrintTo(const SdlLibrary& library, std::ostream* out) {
    *out << library.name;
}

const SdlLibrary classicSdl{"classic", ""};
const SdlLibrary compatSdl{"sdl12compat", ZOMPLET_SDL12_COMPAT_DIR};

// The folder of the SDL 1.2 library a running process has mapped.
std::string loadedSdlFolder(pid_t pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    for (std::string line; std::getline(maps, line);)
        if (const std::size_t at = line.find(" /");
            at != std::string::npos && line.find("/libSDL-1.2.so") != std::string::npos)
            return fs::path(line.substr(at + 1)).parent_path().string();
    return "";
}

// The value of a key in the desktop entry the game installs.
std::string desktopEntryValue(const std::string& key) {
    std::ifstream entry(ZOMPLET_ROOT "/packaging/zomplet.desktop");
    for (std::string line; std::getline(entry, line);)
        if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    return "";
}

// Xvfb and the game started in it, on one of the two libraries.
class WindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        x.reset();
        fs::remove_all(dir);
    }

    // A virtual screen of this size, and a folder for the game with the
    // built assets.
    void startScreen(int width = 800, int height = 600) {
        dir = makeScratchDataDir();
        x = std::make_unique<VirtualScreen>(dir, width, height);
        ASSERT_TRUE(x->ok()) << x->errors();
    }

    // Starts the game on the given library, with these options, and finds its window.
    void startGameOn(const SdlLibrary& library, const std::vector<std::string>& options = {},
                     const std::vector<std::string>& playersEnvironment = {}) {
        ASSERT_TRUE(fs::exists(ZOMPLET_SDL12_COMPAT_DIR "/libSDL-1.2.so.0"))
            << "libsdl1.2-compat is not installed (make test installs it)";
        // X11 whatever a headless game in this process asked for.
        std::vector<std::string> environment{"DISPLAY=" + x->display, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"};
        environment.insert(environment.end(), playersEnvironment.begin(), playersEnvironment.end());
        if (*library.libraryPath) {
            environment.push_back(std::string("LD_LIBRARY_PATH=") + library.libraryPath);
            // sdl12-compat loads SDL 2 at run time and unloads it again at
            // the end, so what SDL 2 and its D-Bus connection keep for the
            // process's life can no longer be traced to them: in the
            // sanitized build the leak check of the game is left to the
            // classic library's runs.
            const char* leakOptions = std::getenv("LSAN_OPTIONS");
            environment.push_back(std::string("LSAN_OPTIONS=") + (leakOptions ? leakOptions : "") + ":detect_leaks=0");
        }
        std::vector<std::string> command = gameCommand();
        command.insert(command.end(), options.begin(), options.end());
        game.emplace(dir, command, environment);
        window = x->findGameWindow(15);
        ASSERT_FALSE(window.empty()) << "on " << x->display << ": " << game->errors() << x->errors();
        // The library really loaded, not only the one asked for.
        const std::string loaded = loadedSdlFolder(game->id());
        ASSERT_FALSE(loaded.empty());
        EXPECT_EQ(loaded == ZOMPLET_SDL12_COMPAT_DIR, *library.libraryPath != '\0') << loaded;
    }

    void press(const char* key) { ASSERT_TRUE(x->press(*game, window, key)) << "the game did not take " << key; }
    void hold(const char* key) { ASSERT_TRUE(x->hold(*game, window, key)) << "the game did not take " << key; }
    void release(const char* key) { ASSERT_TRUE(x->release(*game, window, key)) << "the game did not take " << key; }
    Screenshot screen() { return x->screen(); }
    std::string saved(const char* name) { return fileText(dir + "/data/" + name); }

    // The game's window on the screen: X and Y of its top-left corner, its WIDTH and HEIGHT.
    int windowGeometry(const std::string& name) {
        const std::string shell = "\n" + x->xdotool("getwindowgeometry --shell " + window);
        const std::size_t at = shell.find("\n" + name + "=");
        return at == std::string::npos ? 0 : std::stoi(shell.substr(at + name.size() + 2));
    }

    // The pointer out of the game's way, in the screen's top-left corner; the keys
    // sent after it reach the server after it.
    void parkPointer() { x->xdotool("mousemove 0 0"); }

    // The top-left corner of the game's window on the screen.
    std::pair<int, int> windowCorner() { return {windowGeometry("X"), windowGeometry("Y")}; }

    // Ends the game as a terminate signal does, saved files and all.
    void endGame() {
        game->send(SIGTERM);
        EXPECT_EQ(game->wait(30), 0) << game->errors();
    }

    std::string dir, window;
    std::unique_ptr<VirtualScreen> x;
    std::optional<ChildProcess> game;
};

// The same on each of the two libraries in turn.
class RealWindow : public WindowTest, public ::testing::WithParamInterface<SdlLibrary> {
protected:
    void startGame() { startGameOn(GetParam()); }
};

// The two ground rows, tile by tile across the whole width.
bool showsRun(const Screenshot& shot) {
    return shot.valid && picturePixelsMissing(shot, "land.bmp", 0, 568, 16) == 0 &&
           picturePixelsMissing(shot, "land.bmp", 0, 584, 16) == 0;
}

void expectRun(const Screenshot& shot) {
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(picturePixelsMissing(shot, "land.bmp", 0, 568, 16), 0);
    EXPECT_EQ(picturePixelsMissing(shot, "land.bmp", 0, 584, 16), 0);
    EXPECT_EQ(shot.at(5, 300), daySky);
}

// Counts the pixels of `text`, white in the game's big font, that do not
// stand on the screen with its top-left corner at (x, y); what falls outside
// the screen is not counted.
int textPixelsMissing(const Screenshot& screen, const char* text, int x, int y) {
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(ZOMPLET_ROOT "/data/NES.ttf", 16);
    SDL_Surface* drawn = font ? TTF_RenderUTF8_Solid(font, text, SDL_Color{255, 255, 255, 0}) : nullptr;
    int missing = drawn ? 0 : -1;
    for (int py = 0; drawn && py < drawn->h; ++py)
        for (int px = 0; px < drawn->w; ++px) {
            const int sx = x + px, sy = y + py;
            const bool onScreen = sx >= 0 && sy >= 0 && sx < screen.width && sy < screen.height;
            if (onScreen && pixelAt(drawn, px, py) == 0xFFFFFF && screen.at(sx, sy) != 0xFFFFFF) ++missing;
        }
    SDL_FreeSurface(drawn);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    return missing;
}

// The main menu as the game draws it headless, 0xRRGGBB row by row, after
// Down and Up as the real-window tests press them.
std::vector<std::uint32_t> mainMenuFrame() {
    const fs::path here = fs::current_path();  // the headless game works in a folder of its own
    std::unique_ptr<GameState> s = startHeadless();
    Keys keys;
    tap(*s, keys, SDLK_DOWN);
    tap(*s, keys, SDLK_UP);
    std::vector<std::uint32_t> frame;
    for (int y = 0; y < s->screen->h; ++y)
        for (int x = 0; x < s->screen->w; ++x) frame.push_back(pixelAt(s->screen, x, y));
    s.reset();
    stopHeadless();
    fs::current_path(here);
    return frame;
}

// The pointer, which the virtual server draws into its screen, waits in the
// screen's top-left corner (see parkPointer), where nothing is counted.
constexpr int pointerCorner = 64;

// Counts the screen's pixels that are not the main menu's with every pixel
// an N x N block, its top-left corner at (left, top); around it, what is not
// black when `blackAround`, else nothing.
int enlargedMenuPixelsAmiss(const Screenshot& shot, const std::vector<std::uint32_t>& menu, int left, int top,
                            int scale, bool blackAround) {
    if (!shot.valid) return -1;
    int amiss = 0;
    for (int y = 0; y < shot.height; ++y)
        for (int x = y < pointerCorner ? pointerCorner : 0; x < shot.width; ++x) {
            const int fx = (x - left) / scale, fy = (y - top) / scale;
            const bool inMenu = x >= left && y >= top && fx < 800 && fy < 600;
            if (inMenu)
                amiss += shot.at(x, y) != menu[fy * 800 + fx];
            else if (blackAround)
                amiss += shot.at(x, y) != 0;
        }
    return amiss;
}

struct Place {
    int x, y;
};

// Where the character stands in a run: the top-left corner of its first
// size, in any of its animation frames; none while it is not seen whole (an
// item flying over it, say). Nothing below the ground line counts, where the
// ground hides the lower half of a ducking character.
std::optional<Place> characterPlace(const Screenshot& shot) {
    struct Pixel {
        int x, y;
        std::uint32_t colour;
    };
    // Each frame's pixels that are not see-through.
    static const std::vector<std::vector<Pixel>> frames = [] {
        std::vector<std::vector<Pixel>> loaded;
        for (const char* name : {"player.bmp", "player2.bmp", "player3.bmp"}) {
            SDL_Surface* bmp = SDL_LoadBMP((std::string(ZOMPLET_ROOT) + "/data/img/" + name).c_str());
            if (!bmp) continue;
            const SDL_Rect part = playerTiers[0].src;
            std::vector<Pixel>& pixels = loaded.emplace_back();
            for (int py = 0; py < part.h; ++py)
                for (int px = 0; px < part.w; ++px)
                    if (const std::uint32_t colour = pixelAt(bmp, part.x + px, part.y + py); colour != 0xFF00FF)
                        pixels.push_back({px, py, colour});
            SDL_FreeSurface(bmp);
        }
        return loaded;
    }();
    const auto standsAt = [&](const std::vector<Pixel>& frame, int x, int y) {
        for (const Pixel& p : frame)
            if (y + p.y < groundTopY && shot.at(x + p.x, y + p.y) != p.colour) return false;
        return true;
    };
    for (int y = 0; shot.valid && y + smallestSize / 2 <= groundTopY; ++y)
        for (int x = 0; x + smallestSize <= shot.width; ++x)
            for (const std::vector<Pixel>& frame : frames)
                if (standsAt(frame, x, y)) return Place{x, y};
    return std::nullopt;
}

}  // namespace

TEST_P(RealWindow, MenuRunPauseAndExitWithRealKeysThenTheSavedFilesAreWritten) {
    ASSERT_NO_FATAL_FAILURE(startScreen());
    ASSERT_NO_FATAL_FAILURE(startGame());
    press("Down");
    press("Up");
    SCOPED_TRACE("main menu");
    const Screenshot menu = x->screenWhen(showsMainMenu);
    expectMainMenu(menu);
    EXPECT_EQ(picturePixelsMissing(menu, "selector.bmp", 306, 330), 0) << "beside 'НОВАЯ ИГРА'";

    press("Return");
    SCOPED_TRACE("run");
    const Screenshot run = x->screenWhen(showsRun);
    expectRun(run);
    EXPECT_GT(picturePixelsMissing(run, "logo.bmp", 150, 40), 0) << "the menu is gone";

    press("Escape");
    SCOPED_TRACE("pause");
    EXPECT_EQ(x->screenWhen([](const Screenshot& shot) { return shot.valid && shot.at(5, 5) == 0; }).at(5, 5),
              0x000000u);
    press("Down");
    press("Return");  // "ВЫХОД В МЕНЮ"
    SCOPED_TRACE("back in the menu");
    expectMainMenu(x->screenWhen(showsMainMenu));

    for (int i = 0; i < 5; ++i) press("Down");
    const auto selectorAtExit = [](const Screenshot& shot) {
        return picturePixelsMissing(shot, "selector.bmp", 306, 330 + 36 * 5);
    };
    EXPECT_EQ(selectorAtExit(x->screenWhen([&](const Screenshot& shot) { return selectorAtExit(shot) == 0; })), 0)
        << "beside 'ВЫХОД'";
    ASSERT_FALSE(fs::exists(dir + "/data/records.txt"));
    x->pressLast(window, "Return");  // "ВЫХОД": the game ends
    EXPECT_EQ(game->wait(10), 0) << game->errors();
    EXPECT_EQ(saved("records.txt"), "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5");
    EXPECT_EQ(saved("settings.txt"), "25 10 0");
    EXPECT_EQ(saved("controls.txt"), "119 97 115 100 273 276 274 275");
}

TEST_P(RealWindow, InterruptDuringARunEndsThroughTheSamePathAndWritesTheSavedFiles) {
    ASSERT_NO_FATAL_FAILURE(startScreen());
    ASSERT_NO_FATAL_FAILURE(startGame());
    press("Return");
    expectRun(x->screenWhen(showsRun));
    game->send(SIGINT);
    EXPECT_EQ(game->wait(10), 0) << game->errors();
    EXPECT_EQ(saved("records.txt"), "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5");
    EXPECT_EQ(saved("settings.txt"), "25 10 0");
}

// The player leaving the window in a run: another window taking the focus,
// and the window minimised by a window manager, pause the run as Escape
// does, and coming back leaves it paused; the session verifies.
TEST_P(RealWindow, LeavingTheWindowPausesTheRunAndTheSessionVerifies) {
    ASSERT_NO_FATAL_FAILURE(startScreen(1024, 768));  // room for the window manager's frame
    // The window manager comes after the window, and frames it as it starts:
    // a window mapped while the manager is still starting up may be missed.
    ASSERT_NO_FATAL_FAILURE(startGame());
    ChildProcess manager(dir, {"openbox"}, {"DISPLAY=" + x->display});
    // Where the manager put the window once it has framed it: xwininfo
    // tells the window's own corner on the screen, and its place in the frame.
    std::string info;
    const auto corner = [&](const char* which, const char* axis) {
        const std::string label = std::string(which) + " upper-left " + axis + ":";
        const std::size_t at = info.find(label);
        return at == std::string::npos ? -1 : std::stoi(info.substr(at + label.size()));
    };
    ASSERT_TRUE(waitFor(
        [&] {
            window = x->findGameWindow(5);  // the library may have made it anew meanwhile
            info = runCommand("DISPLAY=" + x->display + " xwininfo -id " + window + " 2>&1").out;
            return corner("Relative", "Y") != corner("Absolute", "Y");  // inside the manager's frame
        },
        30))
        << info << manager.errors();
    const int left = corner("Absolute", "X"), top = corner("Absolute", "Y");
    // The server starts with the pointer in the middle of its screen, which
    // is where the manager may put the pause's title; its arrow would stand
    // on the screen over the text.
    parkPointer();
    const auto showsPause = [&](const Screenshot& shot) {
        return shot.valid && shot.at(left + 5, top + 5) == 0 &&
               textPixelsMissing(shot, text::pauseTitle, left + layout::pause::titleX, top + layout::pause::titleY) ==
                   0;
    };
    const auto showsRunHere = [&](const Screenshot& shot) {
        int missing = 0;  // the lower ground row, tile by tile across the window
        for (int tile = 0; shot.valid && tile < 800 / 16; ++tile)
            missing += picturePixelsMissing(shot, "land.bmp", left + 16 * tile, top + 584);
        return shot.valid && missing == 0 && shot.at(left + 5, top + 300) == daySky;
    };
    press("Return");
    ASSERT_TRUE(showsRunHere(x->screenWhen(showsRunHere)));

    ChildProcess other(dir, {"xmessage", "-title", "elsewhere", "elsewhere"}, {"DISPLAY=" + x->display});
    std::string otherWindow;
    ASSERT_TRUE(waitFor([&] { return !(otherWindow = x->xdotool("search --name '^elsewhere$'")).empty(); }, 15));
    otherWindow = otherWindow.substr(0, otherWindow.find('\n'));
    x->xdotool("windowactivate --sync " + otherWindow);
    EXPECT_TRUE(showsPause(x->screenWhen(showsPause))) << "another window took the focus";
    press("Up");  // back in the window: still the pause
    EXPECT_TRUE(showsPause(x->screenWhen(showsPause)));
    press("Return");
    ASSERT_TRUE(showsRunHere(x->screenWhen(showsRunHere)));

    x->xdotool("windowminimize --sync " + window);
    x->xdotool("windowactivate --sync " + window);
    EXPECT_TRUE(showsPause(x->screenWhen(showsPause))) << "minimised and shown again";

    game->send(SIGTERM);
    ASSERT_EQ(game->wait(30), 0) << game->errors();
    const CommandResult verified = runCommand("cd " + dir + " && " ZOMPLET_BINARY " --verify data/replays/last.rep");
    EXPECT_EQ(verified.status, 0) << verified.out << verified.err;
}

// The desktop groups the window under the game's menu entry and icon by its
// class, so the entry must name the class that the library really sets.
TEST_P(RealWindow, WindowClassIsTheOneTheDesktopEntryNames) {
    ASSERT_NO_FATAL_FAILURE(startScreen());
    ASSERT_NO_FATAL_FAILURE(startGame());
    const std::string wmClass = desktopEntryValue("StartupWMClass");
    ASSERT_FALSE(wmClass.empty());
    // The library may name the window before it sets its class.
    const std::string expected = "WM_CLASS(STRING) = \"" + wmClass + "\", \"" + wmClass + "\"\n";
    std::string property;
    waitFor(
        [&] {
            return (property = runCommand("DISPLAY=" + x->display + " xprop -id " + window + " WM_CLASS").out) ==
                   expected;
        },
        10);
    EXPECT_EQ(property, expected);
}

// On a large screen the window is enlarged by the largest whole number that
// leaves room for the desktop's panels, or by the scale asked for, and shows
// the game's frame with every pixel a sharp N x N block: nothing smoothed,
// nothing cropped.
TEST_P(RealWindow, WindowOnALargeScreenIsTheGameEnlargedByAWholeNumber) {
    const std::vector<std::uint32_t> menu = mainMenuFrame();
    ASSERT_NO_FATAL_FAILURE(startScreen(2560, 1440));
    struct Case {
        std::vector<std::string> options;
        int scale;
    } const cases[] = {{{}, 2}, {{"--scale", "1"}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "the scale chosen for the desktop" : "--scale 1");
        ASSERT_NO_FATAL_FAILURE(startGameOn(GetParam(), c.options));
        parkPointer();
        press("Down");
        press("Up");
        EXPECT_EQ(windowGeometry("WIDTH"), 800 * c.scale);
        EXPECT_EQ(windowGeometry("HEIGHT"), 600 * c.scale);
        const auto [left, top] = windowCorner();
        const auto amiss = [&, left = left, top = top](const Screenshot& shot) {
            return enlargedMenuPixelsAmiss(shot, menu, left, top, c.scale, false);
        };
        EXPECT_EQ(amiss(x->screenWhen([&](const Screenshot& shot) { return amiss(shot) == 0; }, 15)), 0)
            << "the window at " << left << "," << top;
        endGame();
    }
}

// The full screen shows the game at the largest whole number that fits the
// screen, in its middle, black around it: a smoothing or uneven stretch
// would mix colours or widen some pixels more than others.
TEST_P(RealWindow, FullScreenOnLargeScreensIsTheGameEnlargedByAWholeNumberAndCentred) {
    const std::vector<std::uint32_t> menu = mainMenuFrame();
    struct Case {
        int width, height, scale;
    } const cases[] = {{1920, 1200, 2}, {2560, 1440, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        game.reset();
        x.reset();
        if (!dir.empty()) fs::remove_all(dir);
        ASSERT_NO_FATAL_FAILURE(startScreen(c.width, c.height));
        std::ofstream(dir + "/data/settings.txt") << "25 10 1";
        ASSERT_NO_FATAL_FAILURE(startGame());
        parkPointer();
        press("Down");
        press("Up");
        const int left = (c.width - 800 * c.scale) / 2, top = (c.height - 600 * c.scale) / 2;
        const auto amiss = [&](const Screenshot& shot) {
            return enlargedMenuPixelsAmiss(shot, menu, left, top, c.scale, true);
        };
        // The full-screen window takes a moment to be set up and drawn.
        EXPECT_EQ(amiss(x->screenWhen([&](const Screenshot& shot) { return amiss(shot) == 0; }, 15)), 0);
        endGame();
    }
}

// A display smaller than the game's 800 x 600 cannot give it the full screen.
// The classic library refuses it; sdl12-compat scales the picture down to fit.
class SmallScreen : public WindowTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startScreen(640, 480)); }
    void startGame() { startGameOn(classicSdl); }
};

// Whether the full screen was saved as on or is switched on in the settings,
// the game goes on in its window, shows and saves the setting as off, and
// says so in one line.
TEST_F(SmallScreen, RefusedFullScreenLeavesTheWindowAtStartAndFromTheSettings) {
    struct Case {
        const char* what;
        const char* settings;
        bool switchOn;
    } const cases[] = {
        {"switched on in the settings", "25 10 0", true},
        {"saved as on", "25 10 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(dir + "/data/settings.txt") << c.settings;
        ASSERT_NO_FATAL_FAILURE(startGame());
        for (const char* key : {"Down", "Down", "Return"}) ASSERT_NO_FATAL_FAILURE(press(key));  // "НАСТРОЙКА"
        if (c.switchOn) {
            for (const char* key : {"Down", "Down", "Return"}) ASSERT_NO_FATAL_FAILURE(press(key));  // "НА ВЕСЬ ЭКРАН:"
        }
        const auto [left, top] = windowCorner();
        const Screenshot shot = x->screenWhen([&, left = left, top = top](const Screenshot& shown) {
            return shown.valid && textPixelsMissing(shown, "НА ВЕСЬ ЭКРАН:", left + 270, top + 472) == 0;
        });
        ASSERT_TRUE(shot.valid);
        EXPECT_EQ(textPixelsMissing(shot, "НА ВЕСЬ ЭКРАН:", left + 270, top + 472), 0)
            << "the settings screen, the window at " << left << "," << top;
        EXPECT_EQ(textPixelsMissing(shot, "ВЫКЛ", left + 500, top + 472), 0);
        EXPECT_GT(textPixelsMissing(shot, "ВКЛ", left + 500, top + 472), 0);

        endGame();
        EXPECT_EQ(saved("settings.txt"), "25 10 0");
        // The game's own lines: under the sanitizers the leak checker adds
        // its note of what the X11 library keeps.
        const std::string errors = game->errors();
        EXPECT_EQ(errors.rfind("zomplet: full screen refused (", 0), 0u) << errors;
        std::size_t lines = 0;
        for (std::size_t at = 0; (at = errors.find("zomplet: ", at)) != std::string::npos; ++at) ++lines;
        EXPECT_EQ(lines, 1u) << errors;
    }
}

// The player's keyboard layout, set on the virtual screen before the game
// starts.
class KeyboardLayouts : public WindowTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startScreen()); }

    void useLayout(const char* layout) {
        const std::string setxkbmap = "setxkbmap -display " + x->display;
        runCommand(setxkbmap + " -layout " + layout);
        const std::string query = runCommand(setxkbmap + " -query").out;
        ASSERT_NE(query.find(std::string("layout:     ") + layout + "\n"), std::string::npos) << query;
    }

    // The character's place once it is `where`, or as it is after a while.
    template <class Where>
    std::optional<Place> characterWhen(Where where) {
        return characterPlace(x->screenWhen([&](const Screenshot& shot) {
            const std::optional<Place> seen = characterPlace(shot);
            return seen && where(*seen);
        }));
    }

    // Holds the key until the character is where it takes it.
    template <class Where>
    void holdUntil(const char* key, Where where) {
        ASSERT_NO_FATAL_FAILURE(hold(key));
        const std::optional<Place> place = characterWhen(where);
        EXPECT_TRUE(place && where(*place)) << key;
        ASSERT_NO_FATAL_FAILURE(release(key));
    }
};

// The run's keys under other layouts than the Latin one they are named
// after. sdl12-compat is asked for keys by their place: with the Russian
// layout the keys of ц ф ы в, where W A S D stand, jump, walk and duck. The
// classic library names a key by the first layout's letter, whichever is
// active: by a Latin one, W A S D; after a Cyrillic one only the arrow keys
// stay. A player who asks sdl12-compat for the layout's letters gets them:
// on the French layout, the keys that type w a s d. xdotool sends a key by
// the symbol it types, from the layout that has it: ц comes from the key at
// W with the Russian layout active for it.
TEST_F(KeyboardLayouts, TheRunsKeysActUnderEveryLayoutAsEachLibraryNamesThem) {
    const std::array<const char*, 4> russianAtWasd{"Cyrillic_tse", "Cyrillic_ef", "Cyrillic_yeru", "Cyrillic_ve"};
    struct Case {
        const char* what;
        SdlLibrary library;
        const char* layout;  // as setxkbmap takes it
        std::vector<std::string> environment;
        std::array<const char*, 4> keys;  // jump, left, duck, right, as the layout types them
    } const cases[] = {
        {"Russian, sdl12-compat", compatSdl, "ru", {}, russianAtWasd},
        {"Russian beside a Latin first layout, classic", classicSdl, "us,ru", {}, russianAtWasd},
        {"Russian alone, classic: the arrow keys", classicSdl, "ru", {}, {"Up", "Left", "Down", "Right"}},
        {"French, sdl12-compat told to follow the layout",
         compatSdl,
         "fr",
         {"SDL12COMPAT_USE_KEYBOARD_LAYOUT=1"},
         {"w", "a", "s", "d"}},
    };
    constexpr int standingY = groundTopY - smallestSize, duckingY = standingY + smallestSize / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(useLayout(c.layout));
        ASSERT_NO_FATAL_FAILURE(startGameOn(c.library, {}, c.environment));
        press("Return");  // "НОВАЯ ИГРА"
        const auto standsAtStart = [](Place p) { return p.y == standingY && p.x == playerStartX; };
        const std::optional<Place> start = characterWhen(standsAtStart);
        ASSERT_TRUE(start && standsAtStart(*start));
        holdUntil(c.keys[0], [](Place p) { return p.y < standingY; });
        holdUntil(c.keys[1], [](Place p) { return p.y == standingY && p.x < playerStartX; });
        holdUntil(c.keys[2], [](Place p) { return p.y == duckingY; });
        holdUntil(c.keys[3], [](Place p) { return p.y == standingY && p.x > playerStartX; });
        endGame();
    }
}

INSTANTIATE_TEST_SUITE_P(BothSdlLibraries, RealWindow, ::testing::Values(classicSdl, compatSdl),
                         [](const ::testing::TestParamInfo<SdlLibrary>& test) { return test.param.name; });
