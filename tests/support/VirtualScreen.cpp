#include "tests/support/VirtualScreen.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "tests/support/Harness.h"

namespace fs = std::filesystem;

Screenshot::Screenshot(const std::string& file) : bytes(fileText(file)) {
    if (bytes.size() < 100) return;
    const std::uint32_t headerSize = field(0), colourCount = field(19);
    width = static_cast<int>(field(4));
    height = static_cast<int>(field(5));
    lineBytes = field(12);
    pixels = headerSize + 12 * colourCount;
    littleEndian = field(7) == 0;
    valid = field(11) == 32 && pixels + lineBytes * height <= bytes.size();
}

std::uint32_t Screenshot::at(int x, int y) const {
    const std::size_t offset = pixels + lineBytes * y + 4 * x;
    return word(offset, littleEndian) & 0xFFFFFF;
}

std::set<std::uint32_t> Screenshot::colours() const {
    std::set<std::uint32_t> found;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) found.insert(at(x, y));
    return found;
}

std::uint32_t Screenshot::word(std::size_t offset, bool little) const {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t b = static_cast<unsigned char>(bytes[offset + i]);
        v |= little ? b << (8 * i) : b << (8 * (3 - i));
    }
    return v;
}

VirtualScreen::VirtualScreen(const std::string& folder, int width, int height) : dir(folder) {
    fs::create_directories(dir + "/fb");
    int displayPipe[2];
    if (pipe(displayPipe) != 0) return;
    // Xvfb picks a free display itself and writes its number to the pipe.
    // Without -noreset it would start afresh whenever its last client
    // leaves, such as an xdotool call just before the game connects.
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    server.emplace(dir,
                   std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(displayPipe[1]), "-screen", "0",
                                            size + "x24", "-fbdir", dir + "/fb", "-nolisten", "tcp", "-noreset"},
                   std::vector<std::string>{});
    close(displayPipe[1]);
    // The number comes in two writes, its digits and then a line break,
    // and Xvfb ends if the pipe is closed in between: read up to the break.
    std::string number;
    pollfd ready{displayPipe[0], POLLIN, 0};
    char c = 0;
    while (c != '\n' && poll(&ready, 1, 10000) == 1 && read(displayPipe[0], &c, 1) == 1) number += c;
    close(displayPipe[0]);
    if (number.empty() || number.back() != '\n') return;
    const std::string candidate = ":" + std::to_string(std::stoi(number));
    const std::string geometry = std::to_string(width) + " " + std::to_string(height) + "\n";
    if (waitFor([&] { return runCommand("DISPLAY=" + candidate + " xdotool getdisplaygeometry").out == geometry; }, 10))
        display = candidate;
}

VirtualScreen::~VirtualScreen() {
    if (!server) return;
    server->send(SIGTERM);
    server->wait(5);
}

std::string VirtualScreen::xdotool(const std::string& args) const {
    return runCommand("DISPLAY=" + display + " xdotool " + args).out;
}

std::string VirtualScreen::findGameWindow(double seconds) const {
    // The window shown, not another of the same name that a library keeps
    // unmapped (an icon's, say).
    std::string window;
    if (!waitFor([&] { return !(window = xdotool("search --onlyvisible --name '^Zomplet$'")).empty(); }, seconds))
        return "";
    return window.substr(0, window.find('\n'));
}

namespace {

// The game has taken every key event sent so far into its key state and run
// a pass with it. Its main loop naps only between passes and between looks
// at the event queue, and after each nap it looks at the queue, and runs a
// pass for what it finds, before the next nap; so two naps begun from now on
// will do.
bool passedOverEverythingSent(const ChildProcess& game) {
    long last = game.sleeps();
    int naps = 0;
    return waitFor(
        [&] {
            // The same sleep before and after the look: a nap begun since the last one counted.
            const long before = game.sleeps();
            if (before > last && game.napping() && game.sleeps() == before) {
                last = before;
                ++naps;
            }
            return naps == 2;
        },
        30);
}

}  // namespace

void VirtualScreen::send(const std::string& window, const char* action, const char* key) const {
    // Through the keyboard itself, into the window given the focus, as a
    // player's key comes: a library that checks the keyboard when its window
    // gains the focus would let go of a key that is only sent to the window.
    // xdotool returns once it has sent the key, not once the server has dealt
    // with it; asking the server for the window's name after it, on the same
    // connection, returns only when the key event has gone out to the game.
    xdotool("windowfocus --sync " + window + " " + action + " " + key + " getwindowname " + window);
}

bool VirtualScreen::press(const ChildProcess& game, const std::string& window, const char* key) const {
    const bool pressed = hold(game, window, key);
    return release(game, window, key) && pressed;
}

bool VirtualScreen::hold(const ChildProcess& game, const std::string& window, const char* key) const {
    send(window, "keydown", key);
    return passedOverEverythingSent(game);
}

bool VirtualScreen::release(const ChildProcess& game, const std::string& window, const char* key) const {
    send(window, "keyup", key);
    return passedOverEverythingSent(game);
}

void VirtualScreen::pressLast(const std::string& window, const char* key) const {
    send(window, "keydown", key);
}

Screenshot VirtualScreen::screen() const {
    return Screenshot(dir + "/fb/Xvfb_screen0");
}

int picturePixelsMissing(const Screenshot& screen, const char* name, int x, int y, int repeatEvery) {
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

bool showsMainMenu(const Screenshot& shot) {
    return shot.valid && shot.at(5, 5) == daySky && shot.at(790, 300) == daySky &&
           picturePixelsMissing(shot, "logo.bmp", 150, 40) == 0;
}

void expectMainMenu(const Screenshot& shot) {
    ASSERT_TRUE(shot.valid);
    EXPECT_EQ(shot.at(5, 5), daySky);
    EXPECT_EQ(shot.at(790, 300), daySky);
    EXPECT_EQ(picturePixelsMissing(shot, "logo.bmp", 150, 40), 0);
}
