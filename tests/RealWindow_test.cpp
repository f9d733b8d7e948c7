// The built game in a real X window: a virtual X server, real key presses
// sent to the window, and the server's own frame buffer read back as pixels.

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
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

class RealWindow : public ::testing::Test {
protected:
    void SetUp() override {
        dir = makeScratchDataDir();
        fs::create_directory(dir + "/fb");
        ASSERT_EQ(pipe(displayPipe), 0);
        // Xvfb picks a free display itself and writes its number to the pipe.
        // Without -noreset it would start afresh whenever its last client
        // leaves, such as an xdotool call just before the game connects.
        xserver.emplace(dir,
                        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(displayPipe[1]), "-screen", "0",
                                                 "800x600x24", "-fbdir", dir + "/fb", "-nolisten", "tcp", "-noreset"},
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
        ASSERT_TRUE(waitFor([&] { return xdotool("getdisplaygeometry") == "800 600\n"; }, 10))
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
