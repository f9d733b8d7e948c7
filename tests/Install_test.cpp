// make install: what lands under the prefix, the validators of the desktop
// entry, the metainfo and the man page, the enlarged icons, one version
// everywhere, and the installed game started from another folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <SDL/SDL.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"
#include "tests/support/InstalledFiles.h"

namespace fs = std::filesystem;

namespace {

// One install with PREFIX /usr under a DESTDIR of its own, shared by the tests.
class Install : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The scratch folder's data/ is taken away first,
    // because the tests compare the exact list of files under destDir and would count anything
    // left there as installed.
    static void SetUpTestSuite() {
        destDir = makeScratchDataDir();
        fs::remove_all(destDir + "/data");
        // The result is kept, not checked here; SetUp looks at it before each test.
        installed = runCommand("DESTDIR=" + destDir + " cmake --install " ZOMPLET_BUILD_DIR " --prefix /usr");
    }
    static void TearDownTestSuite() { fs::remove_all(destDir); }

    // A fatal failure in SetUp keeps the test body from running, so a failed install shows its own
    // output instead of a string of missing files.
    void SetUp() override { ASSERT_EQ(installed.status, 0) << installed.out << installed.err; }

    static std::string usr(const std::string& relative) { return destDir + "/usr/" + relative; }

    // One tree serves the whole suite, so a test may read it but must not add, change or remove
    // anything in it.
    static inline std::string destDir;
    static inline CommandResult installed;
};

// A PNG as our writer makes it: one IDAT, 8-bit RGBA, every row unfiltered.
struct Png {
    // Both stay 0 and rgba stays empty when readPng refuses the file.
    int width = 0, height = 0;
    // Four bytes a pixel, rows from the top down, without the filter byte that starts each row in
    // the file.
    std::vector<unsigned char> rgba;
};

// The cast matters where char is signed: a byte of 0xFF would widen to -1 and set all the higher
// bits. The bytes 00 00 01 00 go 0, 0, 1, 256. The caller makes sure that four bytes follow `at`.
std::uint32_t bigEndian(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// Walks the chunks, gathers the IDAT data, inflates it in one go and strips the filter bytes.
// Anything but 8-bit RGBA, a failed inflate or a filtered row gives an empty Png, which the caller
// notices by its zero width.
Png readPng(const std::string& path) {
    const std::string bytes = fileText(path);
    Png png;
    std::string packed;
    // The chunks start after the 8-byte signature. Each takes at least 12 bytes (length, type,
    // checksum), so this bound keeps the reads of length and type inside the file.
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
        const std::uint32_t length = bigEndian(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        if (type == "IHDR") {
            png.width = static_cast<int>(bigEndian(bytes, at + 8));
            png.height = static_cast<int>(bigEndian(bytes, at + 12));
            // The chunk's data begins at `at + 8` with width and height, four bytes each; bit
            // depth and colour type follow at 16 and 17. Colour type 6 is RGBA.
            if (bytes[at + 16] != 8 || bytes[at + 17] != 6) return {};
        }
        if (type == "IDAT") packed += bytes.substr(at + 8, length);
        // An IHDR with its 13 bytes of data takes 25, so the chunk after it starts at 8 + 25 = 33.
        at += 12 + length;
    }
    // A 32-pixel row takes 1 + 4 * 32 = 129 bytes, the first being its filter type.
    const std::size_t rowBytes = 1 + 4 * static_cast<std::size_t>(png.width);
    std::vector<unsigned char> raw(rowBytes * png.height);
    // Goes in as the room in raw and comes back as the bytes written. Data too long for raw makes
    // uncompress fail; data too short shows only in the size comparison.
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
        rawSize != raw.size())
        return {};
    for (int y = 0; y < png.height; ++y) {
        // Filter type 0 stores the bytes as they are; any other would have to be undone from
        // neighbouring pixels first.
        if (raw[y * rowBytes] != 0) return {};
        png.rgba.insert(png.rgba.end(), raw.begin() + y * rowBytes + 1, raw.begin() + (y + 1) * rowBytes);
    }
    return png;
}

// The pattern needs a capture group, since the first group is what comes back. No match gives an
// empty string, which fails the comparisons made with it.
std::string firstMatch(const std::string& text, const char* pattern) {
    std::smatch found;
    return std::regex_search(text, found, std::regex(pattern)) ? found[1].str() : "";
}

}  // namespace

TEST_F(Install, ThePrefixHoldsTheProgramItsDataAndTheDesktopFilesAndNothingElse) {
    EXPECT_EQ(filesUnder(destDir + "/usr"), expectedInstall("bin", false));
    // The same list again, seen from destDir itself, so that a file installed beside usr/ shows up
    // as an extra entry.
    EXPECT_EQ(filesUnder(destDir), [] {
        std::set<std::string> underUsr;
        for (const std::string& file : expectedInstall("bin", false)) underUsr.insert("usr/" + file);
        return underUsr;
    }()) << "nothing outside the prefix";
    for (const std::string& file : filesUnder(ZOMPLET_ROOT "/data/img"))
        EXPECT_EQ(fileText(usr("share/zomplet/img/" + file)), fileText(ZOMPLET_ROOT "/data/img/" + file)) << file;
    EXPECT_EQ(fileText(usr("share/zomplet/NES.ttf")), fileText(ZOMPLET_ROOT "/data/NES.ttf"));
    EXPECT_NE(fs::status(usr("bin/zomplet")).permissions() & fs::perms::others_exec, fs::perms::none);
}

TEST_F(Install, ValidatorsAcceptTheDesktopEntryTheMetainfoAndTheManPage) {
    const std::string desktop = usr("share/applications/" ZOMPLET_APP_ID ".desktop");
    const std::string metainfo = usr("share/metainfo/" ZOMPLET_APP_ID ".metainfo.xml");
    struct Check {
        std::string command;
        bool quiet;  // man warns on standard error and still succeeds
    };
    // The formatted page is thrown away, so that only man's warnings remain to be checked; the
    // fixed width and locale keep them from depending on who runs the test.
    const Check checks[] = {
        {"desktop-file-validate " + desktop, false},
        {"appstreamcli validate --no-net " + metainfo, false},
        {"LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z " +
             usr("share/man/man6/zomplet.6") + " >/dev/null",
         true},
    };
    for (const Check& check : checks) {
        SCOPED_TRACE(check.command);
        const CommandResult result = runCommand(check.command);
        EXPECT_EQ(result.status, 0) << result.out << result.err;
        if (check.quiet) {
            EXPECT_EQ(result.err, "");
        }
    }
    const std::string entry = fileText(desktop);
    // The line breaks on both sides make these whole-line matches: a longer value or a key that
    // merely ends the same does not pass.
    EXPECT_NE(entry.find("\nCategories=Game;ArcadeGame;\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=zomplet\n"), std::string::npos);
    EXPECT_NE(entry.find("\nExec=zomplet\n"), std::string::npos);

    // The metainfo launches this entry, says it in English and Russian and
    // shows the README's screenshots.
    const std::string info = fileText(metainfo);
    const std::string launched = firstMatch(info, R"(<launchable type="desktop-id">([^<]+)</launchable>)");
    EXPECT_EQ(launched, ZOMPLET_APP_ID ".desktop");
    EXPECT_NE(info.find("<p xml:lang=\"ru\">"), std::string::npos);
    const std::string readme = fileText(ZOMPLET_ROOT "/README.md");
    int screenshots = 0;
    // Captures the path from docs/ on, whatever address stands before it. The regex needs a name
    // because the iterator keeps a pointer to it.
    const std::regex image(R"(<image>[^<]*/(docs/[a-z-]+\.png)</image>)");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), image); it != std::sregex_iterator(); ++it) {
        const std::string picture = (*it)[1].str();
        EXPECT_TRUE(fs::exists(fs::path(ZOMPLET_ROOT) / picture)) << picture;
        EXPECT_NE(readme.find(picture), std::string::npos) << picture << " is shown in the README";
        ++screenshots;
    }
    // Without this, a pattern that matched nothing would skip the loop and pass.
    EXPECT_GE(screenshots, 3);
}

// Every icon is the window icon, each pixel a square block of one colour,
// magenta see-through.
TEST_F(Install, IconsAreTheWindowIconEnlargedWithoutSmoothing) {
    SDL_Surface* icon = SDL_LoadBMP(ZOMPLET_ROOT "/data/img/icon.bmp");
    ASSERT_NE(icon, nullptr);
    for (const int size : {32, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string dim = std::to_string(size);
        const Png png = readPng(usr("share/icons/hicolor/" + dim + "x" + dim + "/apps/zomplet.png"));
        // Fatal, because a refused PNG has no pixels and the loop below would index into an empty
        // vector.
        ASSERT_EQ(png.width, size);
        ASSERT_EQ(png.height, size);
        // Whole-number division, so each size must be a multiple of the icon's width. At a scale
        // of 4, columns 0 to 3 all take source column 0.
        const int scale = size / icon->w;
        // Counted rather than checked pixel by pixel: the largest icon has 65536 of them, and a
        // failure would flood the output.
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const std::uint32_t colour = pixelAt(icon, x / scale, y / scale);
                const unsigned char* p = &png.rgba[4 * (static_cast<std::size_t>(y) * size + x)];
                const bool clear = colour == 0xFF00FF;
                const std::uint32_t rgb = std::uint32_t(p[0]) << 16 | p[1] << 8 | p[2];
                // Where the source is magenta only the alpha counts, and the colour beneath may be
                // anything; elsewhere the pixel must be opaque and of the same colour.
                wrong += clear ? p[3] != 0 : p[3] != 255 || rgb != colour;
            }
        EXPECT_EQ(wrong, 0);
    }
    SDL_FreeSurface(icon);
}

TEST_F(Install, TheVersionIsTheSameEverywhere) {
    const std::string version = changelogVersion();
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(runCommand(usr("bin/zomplet") + " --version").out, "zomplet " + version + "\n");
    const std::string metainfo = fileText(usr("share/metainfo/" ZOMPLET_APP_ID ".metainfo.xml"));
    const std::string manPage = fileText(usr("share/man/man6/zomplet.6"));
    // Only the first release element is read, so the newest has to stand first. The `re` delimiter
    // is needed because the pattern itself contains a bracket followed by a quote, which would end
    // a plain raw string.
    const std::string released = firstMatch(metainfo, R"re(<release version="([^"]+)")re");
    const std::string manVersion = firstMatch(manPage, R"re("Zomplet ([^"]+)")re");
    EXPECT_EQ(released, version);
    EXPECT_EQ(manVersion, version);
}

// Started from a folder without data/, the installed game finds
// its data beside itself and saves into the player's data folder, made on
// the first save; the install itself is left as it was.
TEST_F(Install, TheInstalledGameStartedFromAnyFolderSavesInThePlayersDataFolder) {
    struct Case {
        const char* what;
        bool xdgSet;
    };
    for (const Case c : {Case{"XDG_DATA_HOME unset", false}, Case{"XDG_DATA_HOME set", true}}) {
        SCOPED_TRACE(c.what);
        const std::string home = makeScratchDataDir();  // also where the game starts
        fs::remove_all(home + "/data");
        const std::string saves = c.xdgSet ? home + "/xdg/zomplet" : home + "/.local/share/zomplet";
        if (c.xdgSet) {  // a setting saved before is read from there and kept
            fs::create_directories(saves);
            // The unnamed stream closes at the end of this statement, so the file is complete
            // before the game starts. Its values differ from the defaults expected in the other
            // case, which shows that the game read them.
            std::ofstream(saves + "/settings.txt") << "40 20 0";
        }
        // In the unset case XDG_DATA_HOME is passed empty, which the XDG rules treat as unset. The
        // dummy drivers let the game run without a screen or a sound device.
        ChildProcess game(home, {usr("bin/zomplet")},
                          {"HOME=" + home, "XDG_DATA_HOME=" + (c.xdgSet ? home + "/xdg" : ""), "SDL_VIDEODRIVER=dummy",
                           "SDL_AUDIODRIVER=dummy"});
        // A terminate signal once SDL has put its handler on it ends the game
        // through the main loop, which saves.
        ASSERT_TRUE(waitFor([&] { return game.catches(SIGTERM); }, 20)) << game.errors();
        game.send(SIGTERM);
        EXPECT_EQ(game.wait(20), 0) << game.errors();
        // Neither case puts a records file in place, so both expect the default table.
        EXPECT_EQ(fileText(saves + "/records.txt"), "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5");
        EXPECT_EQ(fileText(saves + "/settings.txt"), c.xdgSet ? "40 20 0" : "25 10 0");
        EXPECT_EQ(fileText(saves + "/controls.txt"), "119 97 115 100 273 276 274 275");
        if (!c.xdgSet) {
            // Checked only where the game had to make the folder; in the other case the test made
            // it, with whatever permissions its own umask left.
            EXPECT_EQ(fs::status(saves).permissions() & fs::perms::all, fs::perms(0700));
        }
        fs::remove_all(home);
    }
    EXPECT_EQ(filesUnder(destDir + "/usr"), expectedInstall("bin", false)) << "the game wrote into its install";
}
