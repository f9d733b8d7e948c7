// The Debian package that `make deb` builds (the package.build test builds
// it once through the same script): its contents and dependencies, and the
// unpacked game started from another folder under a virtual X server with a
// home of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"
#include "tests/support/InstalledFiles.h"
#include "tests/support/VirtualScreen.h"

namespace fs = std::filesystem;

namespace {

// The package unpacked with dpkg-deb -x, shared by the tests.
class Package : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const auto& entry : fs::directory_iterator(ZOMPLET_BUILD_DIR "/dist"))
            if (entry.path().filename().string().rfind("zomplet_", 0) == 0) deb = entry.path().string();
        root = makeScratchDataDir();
        fs::remove_all(root + "/data");
        unpacked = runCommand("dpkg-deb -x " + deb + " " + root);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    void SetUp() override {
        ASSERT_FALSE(deb.empty()) << "no package in " ZOMPLET_BUILD_DIR "/dist";
        ASSERT_EQ(unpacked.status, 0) << unpacked.err;
    }

    static std::string field(const char* name) { return runCommand("dpkg-deb -f " + deb + " " + name).out; }

    static inline std::string deb, root;
    static inline CommandResult unpacked;
};

}  // namespace

TEST_F(Package, HoldsTheInstalledFilesWithTheProgramInUsrGames) {
    EXPECT_EQ(filesUnder(root + "/usr"), expectedInstall("games", true));
    EXPECT_EQ(field("Version"), changelogVersion() + "\n");
    // Computed from the libraries the program links, not written by hand.
    const std::string depends = field("Depends");
    for (const char* library : {"libsdl1.2debian", "libsdl-mixer1.2", "libsdl-ttf2.0-0", "libc6"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    const std::string copyright = fileText(root + "/usr/share/doc/zomplet/copyright");
    EXPECT_EQ(copyright.rfind("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n", 0), 0u);
    EXPECT_NE(copyright.find("\nLicense: OFL-1.1\n"), std::string::npos);
}

// The unpacked game, started from a folder that has nothing of it, shows the
// main menu in a real window and, ended through "ВЫХОД", saves into the
// player's home; nothing is written into the unpacked tree.
TEST_F(Package, TheUnpackedGameStartedFromAnotherFolderPlaysAndSavesInTheHome) {
    const std::string dir = makeScratchDataDir();
    fs::remove_all(dir + "/data");
    const std::string home = dir + "/home";
    fs::create_directory(home);
    VirtualScreen x(dir, 800, 600);
    ASSERT_TRUE(x.ok()) << x.errors();
    {
        ChildProcess game(dir, {root + "/usr/games/zomplet"},
                          {"DISPLAY=" + x.display, "HOME=" + home, "XDG_DATA_HOME=", "SDL_AUDIODRIVER=dummy"});
        const std::string window = x.findGameWindow(15);
        ASSERT_FALSE(window.empty()) << game.errors() << x.errors();
        ASSERT_TRUE(x.press(game, window, "Down"));
        ASSERT_TRUE(x.press(game, window, "Up"));
        expectMainMenu(x.screenWhen(showsMainMenu));
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(x.press(game, window, "Down"));
        x.pressLast(window, "Return");  // "ВЫХОД": the game ends
        EXPECT_EQ(game.wait(10), 0) << game.errors();
    }
    const std::string saves = home + "/.local/share/zomplet/";
    EXPECT_EQ(fileText(saves + "records.txt"), "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5");
    EXPECT_EQ(fileText(saves + "settings.txt"), "25 10 0");
    EXPECT_EQ(fileText(saves + "controls.txt"), "119 97 115 100 273 276 274 275");
    EXPECT_EQ(filesUnder(root + "/usr"), expectedInstall("games", true));
    fs::remove_all(dir);
}
