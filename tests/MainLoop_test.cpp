#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/MainLoop.h"
#include "tests/support/Harness.h"

namespace fs = std::filesystem;

TEST(FrameCap, SleepsForTheRestOfSixteenMillisecondsAcrossTheCounterWrap) {
    struct Case {
        std::uint32_t start, now, sleep;
    } const cases[] = {
        {1000, 1020, 0},               // a 20 ms pass: no sleep, nothing made up
        {1000, 1005, 11},              // a 5 ms pass: the rest of the frame
        {1000, 1016, 0},               // exactly 16 ms
        {1000, 1000, 16},
        {0xFFFFFFFAu, 4, 6},           // the millisecond counter wrapped after 10 ms
        {0xFFFFFFF0u, 0x10, 0},        // ... after 32 ms
    };
    for (const Case& c : cases) EXPECT_EQ(frameSleep(c.start, c.now), c.sleep) << c.start << " -> " << c.now;
}

namespace {

// Runs the real game in `dir` with the dummy drivers; returns its exit status and what it said.
int runGame(const fs::path& dir, std::string& errors) {
    const std::string command = "cd '" + dir.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 '" +
                                ZOMPLET_BINARY + "' 2>&1 </dev/null";
    FILE* out = popen(command.c_str(), "r");
    char line[512];
    errors.clear();
    while (fgets(line, sizeof line, out)) errors += line;
    const int status = pclose(out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(StartUp, MissingAssetEndsWithOneLineNamingTheFileAndSavesNothing) {
    const fs::path dir = makeScratchDataDir();
    fs::remove(dir / "data" / "img");
    fs::create_directory(dir / "data" / "img");
    for (const auto& entry : fs::directory_iterator(fs::path(ZOMPLET_ROOT) / "data" / "img"))
        if (entry.path().filename() != "hill.bmp") fs::create_symlink(entry.path(), dir / "data" / "img" / entry.path().filename());

    std::string errors;
    EXPECT_EQ(runGame(dir, errors), 1);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_NE(errors.find("data/img/hill.bmp"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir / "data" / "records.txt"));
    EXPECT_FALSE(fs::exists(dir / "data" / "settings.txt"));
    fs::remove_all(dir);
}
