// The built game in a real X window: a virtual X server, real key presses
// sent to the window, and the server's own frame buffer read back as pixels.

#include <SDL/SDL_ttf.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

std::string output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        while (fgets(chunk, sizeof chunk, pipe)) out += chunk;
        pclose(pipe);
    }
    return out;
}

// The screen as the X server holds it: the XWD image that Xvfb keeps in its
// frame-buffer file, 32 bits a pixel.
class Screenshot {
public:
    explicit Screenshot(const fs::path& file) : bytes(fileText(file)) {
        if (bytes.size() < 100) return;
        const std::uint32_t headerSize = field(0), colours = field(19);
        width = static_cast<int>(field(4));
        height = static_cast<int>(field(5));
        lineBytes = field(12);
        pixels = headerSize + 12 * colours;
        littleEndian = field(7) == 0;
        valid = field(11) == 32 && pixels + lineBytes * height <= bytes.size();
    }

    bool valid = false;
    int width = 0, height = 0;

    // 0xRRGGBB, for a 24-bit true-colour screen.
    std::uint32_t at(int x, int y) const {
        const std::size_t offset = pixels + lineBytes * y + 4 * x;
        return word(offset, littleEndian) & 0xFFFFFF;
    }

private:
    std::uint32_t word(std::size_t offset, bool little) const {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t b = static_cast<unsigned char>(bytes[offset + i]);
            v |= little ? b << (8 * i) : b << (8 * (3 - i));
        }
        return v;
    }
    std::uint32_t field(int i) const { return word(4 * i, false); }  // the header is big-endian

    std::string bytes;
    std::size_t pixels = 0, lineBytes = 0;
    bool littleEndian = true;
};

// Counts the pixels of a picture from data/img that do not stand on the
// screen with its top-left corner at (x, y), and again every `repeatEvery`
// pixels to the right when that is not 0; magenta pixels are see-through.
int picturePixelsMissing(const Screenshot& screen, const char* name, int x, int y, int repeatEvery = 0) {
    SDL_Surface* bmp = SDL_LoadBMP((std::string(ZOMPLET_ROOT) + "/data/img/" + name).c_str());
    if (!bmp) return -1;
    int missing = 0;
    for (int left = x; left < screen.width; left += repeatEvery) {
        for (int py = 0; py < bmp->h; ++py)
            for (int px = 0; px < bmp->w && left + px < screen.width; ++px) {
                const std::uint32_t colour = pixelAt(bmp, px, py);
                if (colour != 0xFF00FF && screen.at(left + px, y + py) != colour) ++missing;
            }
        if (repeatEvery == 0) break;
    }
    SDL_FreeSurface(bmp);
    return missing;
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

class RealWindow : public ::testing::Test {
protected:
    RealWindow(int width = 800, int height = 600) : screenWidth(width), screenHeight(height) {}

    void SetUp() override {
        dir = makeScratchDataDir();
        fs::create_directory(dir + "/fb");
        ASSERT_EQ(pipe(displayPipe), 0);
        // Xvfb picks a free display itself and writes its number to the pipe.
        // Without -noreset it would start afresh whenever its last client
        // leaves, such as an xdotool call just before the game connects.
        const std::string size = std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24";
        xserver.emplace(dir,
                        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(displayPipe[1]), "-screen", "0",
                                                 size, "-fbdir", dir + "/fb", "-nolisten", "tcp", "-noreset"},
                        std::vector<std::string>{});
        close(displayPipe[1]);
        // The number comes in two writes, its digits and then a line break,
        // and Xvfb ends if the pipe is closed in between: read up to the break.
        std::string number;
        pollfd ready{displayPipe[0], POLLIN, 0};
        char c = 0;
        while (c != '\n' && poll(&ready, 1, 10000) == 1 && read(displayPipe[0], &c, 1) == 1) number += c;
        close(displayPipe[0]);
        ASSERT_FALSE(number.empty() || number.back() != '\n') << "Xvfb did not start: " << xserver->errors();
        display = ":" + std::to_string(std::stoi(number));
        const std::string geometry = std::to_string(screenWidth) + " " + std::to_string(screenHeight) + "\n";
        ASSERT_TRUE(waitFor([&] { return xdotool("getdisplaygeometry") == geometry; }, 10))
            << "no connection to " << display << ": " << xserver->errors();
    }

    void TearDown() override {
        game.reset();
        if (xserver) xserver->send(SIGTERM);
        if (xserver) xserver->wait(5);
        xserver.reset();
        fs::remove_all(dir);
    }

    // Starts the game in the X server and finds its window.
    void startGame() {
        game.emplace(dir, gameCommand(), std::vector<std::string>{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy"});
        ASSERT_TRUE(waitFor([&] { return !(window = xdotool("search --name '^Zomplet$'")).empty(); }, 15))
            << "on " << display << ": " << game->errors() << xserver->errors();
        window = window.substr(0, window.find('\n'));
    }

    std::string xdotool(const std::string& args) {
        return output("DISPLAY=" + display + " xdotool " + args + " 2>/dev/null");
    }

    // The game reads the key state once a pass, and the libraries take every
    // waiting X event at once: a press must be held across a pass to be seen,
    // with room for a busy machine. Holding longer changes nothing here.
    void press(const char* key) {
        xdotool("keydown --window " + window + " " + key);
        sleepMs(150);
        xdotool("keyup --window " + window + " " + key);
        sleepMs(100);
    }

    Screenshot screen() {
        sleepMs(150);  // the pass that follows the last key has been shown
        return Screenshot(dir + "/fb/Xvfb_screen0");
    }

    std::string saved(const char* name) { return fileText(dir + "/data/" + name); }

    // The top-left corner of the game's window on the screen.
    std::pair<int, int> windowCorner() {
        const std::string found = xdotool("search --name '^Zomplet$'");
        const std::string shell = xdotool("getwindowgeometry --shell " + found.substr(0, found.find('\n')));
        const auto value = [&](const char* name) {
            const std::size_t at = shell.find(std::string("\n") + name + "=");
            return at == std::string::npos ? 0 : std::stoi(shell.substr(at + 3));
        };
        return {value("X"), value("Y")};
    }

    const int screenWidth, screenHeight;
    std::string dir, display, window;
    int displayPipe[2]{};
    std::optional<ChildProcess> xserver, game;
};

constexpr std::uint32_t daySky = 0x5C94FC;

void expectMainMenu(const Screenshot& shot) {
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(shot.at(5, 5), daySky);
    EXPECT_EQ(shot.at(790, 300), daySky);
    EXPECT_EQ(picturePixelsMissing(shot, "logo.bmp", 150, 40), 0);
}

// The two ground rows, tile by tile across the whole width.
void expectRun(const Screenshot& shot) {
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(picturePixelsMissing(shot, "land.bmp", 0, 568, 16), 0);
    EXPECT_EQ(picturePixelsMissing(shot, "land.bmp", 0, 584, 16), 0);
    EXPECT_EQ(shot.at(5, 300), daySky);
}

}  // namespace

TEST_F(RealWindow, MenuRunPauseAndExitWithRealKeysThenTheSavedFilesAreWritten) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    press("Down");
    press("Up");
    SCOPED_TRACE("main menu");
    expectMainMenu(screen());
    EXPECT_EQ(picturePixelsMissing(screen(), "selector.bmp", 306, 330), 0) << "beside 'НОВАЯ ИГРА'";

    press("Return");
    SCOPED_TRACE("run");
    const Screenshot run = screen();
    expectRun(run);
    EXPECT_GT(picturePixelsMissing(run, "logo.bmp", 150, 40), 0) << "the menu is gone";

    press("Escape");
    SCOPED_TRACE("pause");
    EXPECT_EQ(screen().at(5, 5), 0x000000u);
    press("Down");
    press("Return");  // "ВЫХОД В МЕНЮ"
    SCOPED_TRACE("back in the menu");
    expectMainMenu(screen());

    for (int i = 0; i < 5; ++i) press("Down");
    EXPECT_EQ(picturePixelsMissing(screen(), "selector.bmp", 306, 330 + 36 * 5), 0) << "beside 'ВЫХОД'";
    ASSERT_FALSE(fs::exists(dir + "/data/records.txt"));
    press("Return");
    EXPECT_EQ(game->wait(10), 0) << game->errors();
    EXPECT_EQ(saved("records.txt"), "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5");
    EXPECT_EQ(saved("settings.txt"), "25 10 0");
    EXPECT_EQ(saved("controls.txt"), "119 97 115 100 273 276 274 275");
}

TEST_F(RealWindow, InterruptDuringARunEndsThroughTheSamePathAndWritesTheSavedFiles) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    press("Return");
    expectRun(screen());
    game->send(SIGINT);
    EXPECT_EQ(game->wait(10), 0) << game->errors();
    EXPECT_EQ(saved("records.txt"), "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5");
    EXPECT_EQ(saved("settings.txt"), "25 10 0");
}

// A display smaller than the game's 800 x 600 cannot give it the full screen.
class SmallScreen : public RealWindow {
protected:
    SmallScreen() : RealWindow(640, 480) {}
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
        press("Down");
        press("Down");
        press("Return");  // "НАСТРОЙКА"
        if (c.switchOn) {
            press("Down");
            press("Down");
            press("Return");  // "НА ВЕСЬ ЭКРАН:"
        }
        const Screenshot shot = screen();
        ASSERT_TRUE(shot.valid);
        const auto [x, y] = windowCorner();
        EXPECT_EQ(textPixelsMissing(shot, "НА ВЕСЬ ЭКРАН:", x + 270, y + 472), 0)
            << "the settings screen, the window at " << x << "," << y;
        EXPECT_EQ(textPixelsMissing(shot, "ВЫКЛ", x + 500, y + 472), 0);
        EXPECT_GT(textPixelsMissing(shot, "ВКЛ", x + 500, y + 472), 0);

        game->send(SIGTERM);
        EXPECT_EQ(game->wait(30), 0) << game->errors();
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
