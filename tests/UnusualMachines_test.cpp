// The built game on machines unlike the development one: no sound device,
// odd things where the saved files should be, files the player cannot read,
// saves that fail, two games in one folder. Each time it starts, plays on and
// ends by a terminate signal, saying in one line what went wrong.

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "replay/ReplayFile.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

const SavedTexts savedTexts = {{"records.txt", "ZED 90 YAN 80 XI 70 WU 60 VAL 50"},
                               {"settings.txt", "30 20 0"},
                               {"controls.txt", "32 97 115 100 273 276 274 275"}};

const char* const startRecords = "AAAAA 25 BBBBB 20 CCCCC 15 DDDDD 10 EEEEE 5";
const char* const startBindings = "119 97 115 100 273 276 274 275";

struct Case {
    const char* what;
    std::function<void(const fs::path& data)> arrange;
    std::vector<std::string> environment;  // besides the dummy video driver
    int status;
    std::vector<std::string> said;  // how each line on standard error begins
    SavedTexts after;               // the saved files the game leaves, all regular files
    std::function<void(const fs::path& data)> alsoCheck = [](const fs::path&) {};
};

// The account the unprivileged rows run as, if the machine has one.
std::optional<passwd> nobody() {
    const passwd* account = getpwnam("nobody");
    if (!account) return std::nullopt;
    return *account;
}

// The game's temporary files are hidden ones beside the files they replace,
// in data/ and in data/replays/.
void expectNoTemporaryFile(const fs::path& data) {
    for (const auto& entry : fs::recursive_directory_iterator(data))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path() << " left";
}

// Starts the game in a folder holding savedTexts, arranged as the case says,
// ends it once it is up, and checks what it said and left.
void play(const Case& c, const std::vector<std::string>& command = gameCommand()) {
    SCOPED_TRACE(c.what);
    const fs::path dir = makeGameFolder(savedTexts);
    const fs::path data = dir / "data";
    c.arrange(data);
    std::vector<std::string> environment = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
    environment.insert(environment.end(), c.environment.begin(), c.environment.end());

    ChildProcess game(dir, command, environment);
    if (startedUp(game, 30)) game.send(SIGTERM);
    EXPECT_EQ(game.wait(30), c.status) << game.errors();

    const std::string errors = game.errors();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), static_cast<long>(c.said.size())) << errors;
    std::size_t line = 0;
    for (const std::string& begins : c.said) {
        EXPECT_EQ(errors.compare(line, begins.size(), begins), 0) << errors;
        line = errors.find('\n', line) + 1;
    }
    for (const auto& [name, text] : c.after) {
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(data / name))) << name;
        EXPECT_EQ(fileText(data / name), text) << name;
    }
    c.alsoCheck(data);
    expectNoTemporaryFile(data);
    fs::remove_all(dir);
}

}  // namespace

TEST(UnusualMachine, GameStartsPlaysAndSavesWhateverStandsInItsWay) {
    const Case cases[] = {
        {"no sound device",
         [](const fs::path&) {},
         {"SDL_AUDIODRIVER=nosuchdriver"},
         0,
         {"zomplet: no sound device ("},
         savedTexts},
        {"records.txt a link to /dev/zero: read as missing",
         [](const fs::path& data) {
             fs::remove(data / "records.txt");
             fs::create_symlink("/dev/zero", data / "records.txt");
         },
         {},
         0,
         {},
         {{"records.txt", startRecords}}},
        {"settings.txt a FIFO: read as missing",
         [](const fs::path& data) {
             fs::remove(data / "settings.txt");
             ASSERT_EQ(mkfifo((data / "settings.txt").c_str(), 0644), 0);
         },
         {},
         0,
         {},
         {{"settings.txt", "25 10 0"}}},
        {"records.txt of 100 MB: what lies past its first 64 KiB is ignored",
         [](const fs::path& data) {
             // the fifth name is a run of zero bytes that ends, with its score, only at the end
             std::ofstream(data / "records.txt", std::ios::binary) << "HUGE 99 ZED 90 YAN 80 XI 70 ";
             fs::resize_file(data / "records.txt", 100u << 20);
             std::ofstream(data / "records.txt", std::ios::binary | std::ios::app) << "WU 60";
         },
         {},
         0,
         {},
         {{"records.txt", "HUGE 99 ZED 90 YAN 80 XI 70 ????? 5"}}},
        {"records.txt a folder: it cannot be saved, the others are",
         [](const fs::path& data) {
             fs::remove(data / "records.txt");
             fs::create_directory(data / "records.txt");
             fs::remove(data / "controls.txt");
         },
         {},
         1,
         {"zomplet: cannot save data/records.txt: Is a directory"},
         {{"settings.txt", "30 20 0"}, {"controls.txt", startBindings}},
         [](const fs::path& data) { EXPECT_TRUE(fs::is_empty(data / "records.txt")); }},
    };
    for (const Case& c : cases) play(c);
}

// Files the player's account cannot read or replace. The suite runs as root,
// whom no permission stops, so these rows run the game as "nobody".
TEST(UnusualMachine, UnprivilegedPlayerNeverLosesAFileItCannotReadAndHearsOfEveryFailedSave) {
    const std::optional<passwd> account = nobody();
    if (!account) GTEST_SKIP() << "no account \"nobody\" to play without root's rights";
    const std::vector<std::string> asNobody = {"setpriv", "--reuid=" + std::to_string(account->pw_uid),
                                               "--regid=" + std::to_string(account->pw_gid), "--clear-groups",
                                               ZOMPLET_BINARY};
    // Where the checkout itself is closed to other accounts, nobody cannot even start the game.
    const std::string reach = "setpriv --reuid=" + std::to_string(account->pw_uid) +
                              " --regid=" + std::to_string(account->pw_gid) +
                              " --clear-groups test -x '" ZOMPLET_BINARY "' -a -r '" ZOMPLET_ROOT "/data/NES.ttf'";
    if (std::system(reach.c_str()) != 0) GTEST_SKIP() << "\"nobody\" cannot reach the built game in " ZOMPLET_ROOT;

    const uid_t uid = account->pw_uid;
    const auto openTo = [](const fs::path& data, fs::perms folder) {
        fs::permissions(data.parent_path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
        fs::permissions(data, folder);
    };
    const Case cases[] = {
        {"records.txt unreadable: start values, and the file is left as it was, which the save says",
         [&](const fs::path& data) {
             openTo(data, fs::perms::all);
             fs::permissions(data / "records.txt", fs::perms::owner_read | fs::perms::owner_write);
         },
         {},
         1,
         {"zomplet: data/records.txt: Permission denied; ",
          "zomplet: data/records.txt: Permission denied; left as it is"},
         savedTexts,
         [&](const fs::path& data) {
             struct stat info;
             ASSERT_EQ(stat((data / "settings.txt").c_str(), &info), 0);
             EXPECT_EQ(info.st_uid, uid) << "the readable files are saved as usual";
             ASSERT_EQ(stat((data / "records.txt").c_str(), &info), 0);
             EXPECT_EQ(info.st_uid, 0u);
         }},
        {"data/ read-only: every save fails and says so",
         [&](const fs::path& data) {
             openTo(data, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
         },
         {},
         1,
         {"zomplet: cannot make data/replays: Permission denied",
          "zomplet: cannot save data/records.txt: Permission denied",
          "zomplet: cannot save data/settings.txt: Permission denied",
          "zomplet: cannot save data/controls.txt: Permission denied"},
         savedTexts},
    };
    for (const Case& c : cases) play(c, asNobody);
}

// Two games in one folder save at the same moment, again and again: each file
// is always the whole text of one game or the other, and so is last.rep.
TEST(UnusualMachine, TwoGamesSavingAtOnceLeaveEachFileWholeFromOneOrTheOther) {
    const SavedTexts other = {
        {"records.txt", "S 1 T 2 U 3 V 4 W 5"}, {"settings.txt", "5 5 0"}, {"controls.txt", startBindings}};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const fs::path dir = makeGameFolder(savedTexts);
        const std::vector<std::string> dummyDrivers = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        ChildProcess first(dir, gameCommand(), dummyDrivers);
        ASSERT_TRUE(startedUp(first, 30)) << first.errors();
        putSavedFiles(dir, other);  // read by the second game only
        ChildProcess second(dir, gameCommand(), dummyDrivers);
        ASSERT_TRUE(startedUp(second, 30)) << second.errors();

        first.send(SIGTERM);
        second.send(SIGTERM);
        EXPECT_EQ(first.wait(30), 0);
        EXPECT_EQ(second.wait(30), 0);
        for (std::size_t i = 0; i < savedTexts.size(); ++i) {
            const std::string text = fileText(dir / "data" / savedTexts[i].first);
            EXPECT_TRUE(text == savedTexts[i].second || text == other[i].second) << text;
        }
        EXPECT_TRUE(parseReplay(fileText(dir / "data/replays/last.rep")).session) << "last.rep whole";
        expectNoTemporaryFile(dir / "data");
        fs::remove_all(dir);
    }
}
