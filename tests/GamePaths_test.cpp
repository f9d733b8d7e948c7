// Where the game finds its assets and keeps its saved files: data/ of the
// current folder in the checkout, otherwise share/zomplet/ beside the
// installed program with the saved files in the player's data folder.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/PathLookup.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

// A folder the way a checkout, an install or a player's home lays it out.
class GamePathsTest : public ::testing::Test {
protected:
    GamePathsTest() : root(makeScratchDataDir()) {
        fs::rename(root / "data", root / "checkout");  // a folder holding the assets, to be placed below
        fillAssets(root / "project/data");
        fillAssets(root / "usr/share/zomplet");
        fs::create_directories(root / "usr/games");
        fs::create_directories(root / "usr/bin");
        fs::create_directories(root / "elsewhere/data/img");  // a data/ of the player's own
        fs::create_directories(root / "bare/games");          // a program without its data
    }
    ~GamePathsTest() override { fs::remove_all(root); }

    void fillAssets(const fs::path& folder) {
        fs::create_directories(folder);
        for (const char* entry : {"img", "audio", "NES.ttf"})
            fs::copy(root / "checkout" / entry, folder / entry, fs::copy_options::recursive);
    }

    fs::path root;
};

}  // namespace

TEST_F(GamePathsTest, CheckoutDataFirstThenTheInstallBesideTheProgram) {
    const std::string installed = (root / "usr/share/zomplet").string();
    const std::string home = (root / "home").string();
    struct Case {
        const char* what;
        fs::path workDir, program;
        std::string xdgDataHome;
        std::string assets, saves;
    };
    const Case table[] = {
        {"the checkout", root / "project", root / "usr/games/zomplet", "", "data", "data"},
        {"installed in games/, started elsewhere", root / "elsewhere", root / "usr/games/zomplet", "", installed,
         home + "/.local/share/zomplet"},
        {"installed in bin/, started from /", "/", root / "usr/bin/zomplet", "", installed,
         home + "/.local/share/zomplet"},
        {"XDG_DATA_HOME set", root / "elsewhere", root / "usr/games/zomplet", root.string() + "/xdg", installed,
         root.string() + "/xdg/zomplet"},
        {"XDG_DATA_HOME not absolute, so not used", "/", root / "usr/games/zomplet", "xdg", installed,
         home + "/.local/share/zomplet"},
        {"a program without its data", root / "elsewhere", root / "bare/games/zomplet", "", "data", "data"},
        {"the program's own location unknown", root / "elsewhere", "", "", "data", "data"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.what);
        const GamePaths paths = findGamePaths({c.workDir, c.program, c.xdgDataHome, home});
        EXPECT_EQ(paths.assets, c.assets);
        EXPECT_EQ(paths.saves, c.saves);
    }
}

TEST_F(GamePathsTest, TheSaveFolderIsMadeWithItsParentsForThePlayerAlone) {
    fs::create_directories(root / "home");
    fs::permissions(root / "home", fs::perms(0755));
    const fs::path folder = root / "home/.local/share/zomplet";
    EXPECT_EQ(makeSaveFolder(folder.string()), std::nullopt);
    ASSERT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms(0700));
    EXPECT_EQ(fs::status(root / "home/.local").permissions() & fs::perms::all, fs::perms(0700));
    EXPECT_EQ(fs::status(root / "home").permissions() & fs::perms::all, fs::perms(0755)) << "an existing folder stays";
    EXPECT_EQ(makeSaveFolder(folder.string()), std::nullopt);  // a second time changes nothing
    EXPECT_TRUE(fs::is_directory(folder));
}

// A folder that cannot be made is named with its own reason, not with that
// of the first file saved into it.
TEST_F(GamePathsTest, AFolderThatCannotBeMadeIsNamedWithItsOwnReason) {
    std::ofstream(root / "a-file") << "in the way";
    fs::create_symlink(root / "nowhere", root / "dangling");
    const struct {
        fs::path folder;
        std::string why;
    } cases[] = {
        {root / "a-file/zomplet", "cannot make " + (root / "a-file").string() + "/zomplet: Not a directory"},
        {root / "a-file", "cannot make " + (root / "a-file").string() + ": Not a directory"},
        {root / "dangling", "cannot make " + (root / "dangling").string() + ": a link to a folder that is not there"},
    };
    for (const auto& c : cases) EXPECT_EQ(makeSaveFolder(c.folder.string()), c.why) << c.folder;
}

// The assets come from GamePaths::assets and the saved files from
// GamePaths::saves, started in a folder that holds neither.
TEST_F(GamePathsTest, StartUpReadsFromTheFoldersItIsGiven) {
    const fs::path saves = root / "home/.local/share/zomplet";
    fs::create_directories(saves);
    std::ofstream(saves / "records.txt") << "ZORRO 999 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5";
    StartOptions options;
    options.depth = 32;
    options.paths = {(root / "usr/share/zomplet").string(), saves.string()};
    std::unique_ptr<GameState> s = startHeadlessWith(options, (root / "elsewhere").string());
    EXPECT_STREQ(s->records.rows[0].name, "ZORRO");
    EXPECT_EQ(s->records.rows[0].score, 999);
    EXPECT_NE(s->bigFont.get(), nullptr);
    s.reset();
    stopHeadless();
}
