#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/SavedFiles.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class SavedFilesTest : public ::testing::Test {
protected:
    SavedFilesTest() : dir(fs::temp_directory_path() / ("zomplet-saved-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SavedFilesTest() override { fs::remove_all(dir); }

    void put(const char* name, const std::string& content) { std::ofstream(dir / name, std::ios::binary) << content; }
    std::string get(const char* name) { return fileText(dir / name); }
    SavedState readBack() {
        SavedState saved;
        readSavedFiles(saved, dir);
        return saved;
    }

    fs::path dir;
};

TEST_F(SavedFilesTest, FirstStartKeepsStartValuesAndWritesTheThreeDefaultTexts) {
    SavedState saved = readBack();
    writeSavedFiles(saved, dir);
    EXPECT_EQ(get("records.txt"), "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5");
    EXPECT_EQ(get("settings.txt"), "25 10 0");
    EXPECT_EQ(get("controls.txt"), "119 97 115 100 273 276 274 275");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "no temporary file left";
}

struct RecordsCase {
    std::string file;
    const char* names[5];
    std::uint16_t scores[5];
};

TEST_F(SavedFilesTest, RecordsFileIsReadRowByRowWhereverItStops) {
    const RecordsCase cases[] = {
        // ends after row 3: rows 4 and 5 keep their start values
        {"ZED 90 YAN 80 XI 70", {"ZED", "YAN", "XI", "DDDDD", "EEEEE"}, {90, 80, 70, 10, 5}},
        // scores wrap to 16 bits; a long name keeps five characters and skips the rest
        {"LONGNAME 70000 B 65536 C 4294967296 D 99999999999999999999 E -1",
         {"LONGN", "B", "C", "D", "E"},
         {4464, 0, 0, 65535, 65535}},  // numbers wrap modulo 2^32 before the low 16 bits are kept
        // a token that is not a number becomes the next row's name
        {"AAA x BBB 5", {"AAA", "x", "BBB", "DDDDD", "EEEEE"}, {25, 20, 5, 10, 5}},
        // control and non-ASCII bytes never reach a name
        {"A\x01"
         "B 3 \xd0\x90Z 4",
         {"A?B", "??Z", "CCCCC", "DDDDD", "EEEEE"},
         {3, 4, 15, 10, 5}},
        // zero bytes in a name: the name never comes out empty, so the
        // table written back is not shifted by a row
        {"\0AB 3 X\0Y 4"s, {"?AB", "X?Y", "CCCCC", "DDDDD", "EEEEE"}, {3, 4, 15, 10, 5}},
        {"AAEAAA 25 BBBBB\x01\xe3"
         "0 2\0\0\0\0\0\0\0"
         "5 DDDDD 10 \x82\x82\x82"
         "EEEEE 5"s,
         {"AAEAA", "BBBBB", "?????", "DDDDD", "???EE"},
         {25, 2, 15, 10, 5}},
        {"", {"AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE"}, {25, 20, 15, 10, 5}},
        // only the first 64 KiB are read: a score beyond them stays unread
        {"ZED " + std::string(64 * 1024 - 4, ' ') + "90 YAN 80",
         {"ZED", "BBBBB", "CCCCC", "DDDDD", "EEEEE"},
         {25, 20, 15, 10, 5}},
        {"   \n\t", {"AAAAA", "BBBBB", "CCCCC", "DDDDD", "EEEEE"}, {25, 20, 15, 10, 5}},
    };
    for (const RecordsCase& c : cases) {
        SCOPED_TRACE(c.file);
        put("records.txt", c.file);
        SavedState saved = readBack();
        for (int i = 0; i < 5; ++i) {
            EXPECT_STREQ(saved.records.rows[i].name, c.names[i]) << "row " << i + 1;
            EXPECT_EQ(saved.records.rows[i].score, c.scores[i]) << "row " << i + 1;
        }
        // whatever was read is written so that it reads back the same
        writeSavedFiles(saved, dir);
        SavedState again = readBack();
        for (int i = 0; i < 5; ++i) {
            EXPECT_STREQ(again.records.rows[i].name, c.names[i]) << "row " << i + 1 << " read back";
            EXPECT_EQ(again.records.rows[i].score, c.scores[i]) << "row " << i + 1 << " read back";
        }
    }
}

TEST_F(SavedFilesTest, NameWithTrailingSpacesIsWrittenWithThemAndReadBackWithout) {
    SavedState saved;
    std::memcpy(saved.records.rows[0].name, "AB   ", 6);
    saved.records.rows[0].score = 30;
    writeSavedFiles(saved, dir);
    EXPECT_EQ(get("records.txt"), "AB    30 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5");
    SavedState again = readBack();
    EXPECT_STREQ(again.records.rows[0].name, "AB");
    EXPECT_EQ(again.records.rows[0].score, 30);
    EXPECT_STREQ(again.records.rows[1].name, "BBBBB");
}

TEST_F(SavedFilesTest, SettingsAreTakenAsTheyStandWithFullscreenInOneByte) {
    struct Case {
        const char* file;
        std::uint32_t music, sound;
        std::uint8_t fullscreen;
    } const cases[] = {
        {"200 0 1", 200, 0, 1}, {"5 7 256", 5, 7, 0}, {"5 7 257", 5, 7, 1}, {"30", 30, 10, 0}, {"x 1 1", 25, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        put("settings.txt", c.file);
        SavedState saved = readBack();
        EXPECT_EQ(saved.settings.musicVolume, c.music);
        EXPECT_EQ(saved.settings.soundVolume, c.sound);
        EXPECT_EQ(saved.settings.fullscreen, c.fullscreen);
    }
}

TEST_F(SavedFilesTest, EmptyKeySlotLeavesTheControlsFileUntouched) {
    put("controls.txt", "0 97 115 100 273 276 274 70000");
    SavedState saved = readBack();
    EXPECT_EQ(saved.bindings.slots[0], 0);
    EXPECT_EQ(saved.bindings.slots[7], 70000 % 65536);
    EXPECT_FALSE(saved.bindings.allSet());
    saved.records.rows[4].score = 6;
    writeSavedFiles(saved, dir);
    EXPECT_EQ(get("controls.txt"), "0 97 115 100 273 276 274 70000");
    EXPECT_EQ(get("records.txt"), "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 6");
}

TEST_F(SavedFilesTest, FileThatCannotBeWrittenIsNamedWithTheReasonAndTheOthersAreStillWritten) {
    fs::create_directory(dir / "records.txt");  // stands where the file should go
    SavedState saved;
    EXPECT_EQ(writeSavedFiles(saved, dir),
              std::vector<std::string>{"cannot save " + (dir / "records.txt").string() + ": Is a directory"});
    EXPECT_TRUE(fs::is_empty(dir / "records.txt"));
    EXPECT_EQ(get("settings.txt"), "25 10 0");
    EXPECT_EQ(get("controls.txt"), "119 97 115 100 273 276 274 275");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "no temporary file left";
}

// A file that is there but cannot be opened (here a link that leads round in
// a circle, which even root cannot follow) is named, keeps the start values
// and is left as it is when the others are saved.
TEST_F(SavedFilesTest, UnreadableFileIsNamedAndNeverReplacedByTheStartValues) {
    fs::create_symlink("records.txt", dir / "records.txt");
    put("settings.txt", "40 30 0");
    SavedState saved;
    const std::vector<std::string> problems = readSavedFiles(saved, dir);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind((dir / "records.txt").string() + ": Too many levels of symbolic links; ", 0), 0u)
        << problems[0];
    EXPECT_STREQ(saved.records.rows[0].name, "AAAAA");
    EXPECT_EQ(saved.settings.musicVolume, 40u);
    saved.settings.musicVolume = 45;
    EXPECT_TRUE(writeSavedFiles(saved, dir).empty());
    EXPECT_TRUE(fs::is_symlink(dir / "records.txt"));
    EXPECT_EQ(fs::read_symlink(dir / "records.txt"), "records.txt");
    EXPECT_EQ(get("settings.txt"), "45 30 0");
}

// Two games saving into one folder at the same moment, a hundred times over,
// while a third reads: every file read is the whole text of one game or the
// other.
TEST_F(SavedFilesTest, TwoGamesSavingAtOnceLeaveEachFileWholeFromOneOrTheOther) {
    SavedState games[2];
    std::strcpy(games[1].records.rows[0].name, "LONGC");
    games[1].records.rows[0].score = 33333;
    games[1].settings = {5, 5, 0};
    const std::string texts[2][2] = {{"AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5", "25 10 0"},
                                     {"LONGC 33333 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5", "5 5 0"}};
    writeSavedFiles(games[0], dir);
    pid_t writers[2];
    for (int i = 0; i < 2; ++i)
        if ((writers[i] = fork()) == 0) {
            for (int round = 0; round < 100; ++round)
                if (!writeSavedFiles(games[i], dir).empty()) _exit(1);
            _exit(0);
        }
    int status[2] = {0, 0}, torn = 0, reads = 0;
    for (bool ended[2] = {false, false}; !(ended[0] && ended[1]); ++reads) {
        for (int i = 0; i < 2; ++i) ended[i] = ended[i] || waitpid(writers[i], &status[i], WNOHANG) == writers[i];
        const std::string records = get("records.txt"), settings = get("settings.txt");
        torn += records != texts[0][0] && records != texts[1][0];
        torn += settings != texts[0][1] && settings != texts[1][1];
    }
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    for (int s : status) EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << "a save failed";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "no temporary file left";
}

// A disk that fills up while saving: the files are written by a child whose
// file-size limit lets through only the short settings text.
TEST_F(SavedFilesTest, FullDiskWhileSavingKeepsThePreviousFilesWhole) {
    put("records.txt", "OLD 1 OLD 2 OLD 3 OLD 4 OLD 5");
    put("controls.txt", "1 2 3 4 5 6 7 8");
    SavedState saved;
    saved.settings.musicVolume = 40;
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);  // an over-long write fails instead of ending the process
        const rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::vector<std::string> failures = writeSavedFiles(saved, dir);
        const auto says = [&](int i, const char* what) { return failures[i].find(what) != std::string::npos; };
        const bool named = failures.size() == 2 && says(0, "/records.txt: File too large") &&
                           says(1, "/controls.txt: File too large");
        _exit(named ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the writer did not end";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the two files that did not fit are not named with the reason";
    EXPECT_EQ(get("records.txt"), "OLD 1 OLD 2 OLD 3 OLD 4 OLD 5");
    EXPECT_EQ(get("controls.txt"), "1 2 3 4 5 6 7 8");
    EXPECT_EQ(get("settings.txt"), "40 10 0") << "the file that fits is still written";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3) << "no temporary file left";
}

TEST_F(SavedFilesTest, DirectoryInPlaceOfAFileKeepsStartValues) {
    fs::create_directory(dir / "settings.txt");
    SavedState saved = readBack();
    EXPECT_EQ(saved.settings.musicVolume, 25u);
}

}  // namespace
