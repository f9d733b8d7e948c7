#pragma once

// A virtual X server (Xvfb) for the tests that run the built game in a real
// window: key presses sent with xdotool, window properties read with xprop,
// and the server's own frame buffer read back as pixels.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "tests/support/ChildProcess.h"

// The screen as the X server holds it: the XWD image that Xvfb keeps in its
// frame-buffer file, 32 bits a pixel.
class Screenshot {
public:
    explicit Screenshot(const std::string& file);

    bool valid = false;
    int width = 0, height = 0;

    // 0xRRGGBB, for a 24-bit true-colour screen.
    std::uint32_t at(int x, int y) const;

    // Every colour on the screen.
    std::set<std::uint32_t> colours() const;

private:
    std::uint32_t word(std::size_t offset, bool little) const;
    std::uint32_t field(int i) const { return word(4 * i, false); }  // the header is big-endian

    std::string bytes;
    std::size_t pixels = 0, lineBytes = 0;
    bool littleEndian = true;
};

class VirtualScreen {
public:
    // Starts Xvfb with one screen of this size, 24 bits deep, keeping its
    // files in `dir`. `ok()` tells whether it answers.
    VirtualScreen(const std::string& dir, int width, int height);
    ~VirtualScreen();

    bool ok() const { return !display.empty(); }
    std::string errors() const { return server ? server->errors() : "Xvfb did not start"; }

    // ":N", for the DISPLAY of a client.
    std::string display;

    std::string xdotool(const std::string& args) const;

    // The id of the game's window, found by its title; "" when it does not
    // show within `seconds`.
    std::string findGameWindow(double seconds) const;

    // A key pressed in the game's window and let go as a player would. The
    // game reads the key state once a pass, and the libraries take every
    // waiting X event at once: so the key is held until a pass of the game
    // has read it, and let go until a pass has read the release, so that the
    // next press of the same key is a press of its own, however busy the
    // machine. False when the game took either too long.
    bool press(const ChildProcess& game, const std::string& window, const char* key) const;

    // The two halves of a press, for a key held while the test watches what
    // it does: each returns once a pass has read it.
    bool hold(const ChildProcess& game, const std::string& window, const char* key) const;
    bool release(const ChildProcess& game, const std::string& window, const char* key) const;

    // A key pressed down that ends the game: nothing waits for its release.
    void pressLast(const std::string& window, const char* key) const;

    // The screen as the X server holds it now.
    Screenshot screen() const;

    // The screen once `shows` holds for it, or as it is after `seconds`: a
    // busy machine may take a while to draw what the last key changed.
    template <class Shows>
    Screenshot screenWhen(Shows shows, double seconds = 10) const {
        Screenshot shot = screen();
        waitFor([&] { return shows(shot = screen()); }, seconds);
        return shot;
    }

private:
    void send(const std::string& window, const char* action, const char* key) const;

    std::string dir;
    std::optional<ChildProcess> server;
};

// Counts the pixels of a picture from data/img that do not stand on the
// screen with its top-left corner at (x, y), and again every `repeatEvery`
// pixels to the right when that is not 0; magenta pixels are see-through.
int picturePixelsMissing(const Screenshot& screen, const char* name, int x, int y, int repeatEvery = 0);

constexpr std::uint32_t daySky = 0x5C94FC;

// Whether the main menu stands at (0, 0): the sky and the logo.
bool showsMainMenu(const Screenshot& shot);

// The same as expectations, each reported.
void expectMainMenu(const Screenshot& shot);
