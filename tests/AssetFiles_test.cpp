// The generated pictures and sounds in data/: the sizes and the see-through
// colour the game's layout relies on, the sound format the mixer is opened
// with, levels and loop seams, and that the generator gives the same bytes
// every time.

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string dataDir = ZOMPLET_ROOT "/data";

struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};
constexpr Colour magenta{255, 0, 255};

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

Surface loadPicture(const std::string& name) {
    Surface s(SDL_LoadBMP((dataDir + "/img/" + name + ".bmp").c_str()));
    if (!s) ADD_FAILURE() << name << ".bmp does not load: " << SDL_GetError();
    return s;
}

Colour colourAt(SDL_Surface* s, int x, int y) {
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 value = 0;
    for (int i = 0; i < s->format->BytesPerPixel; ++i) value |= Uint32(p[i]) << (8 * i);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

bool clearAt(SDL_Surface* s, int x, int y) { return colourAt(s, x, y) == magenta; }

const char* const allPictures[] = {"icon", "player", "player2", "player3", "flower", "flower2", "flower3",
                                   "logo", "selector", "land", "clouds", "grass", "mushroom", "mushroom2",
                                   "mushroom3", "hill", "volume"};

TEST(Pictures, SizesFitWhereTheGameDrawsThem) {
    struct Expected { const char* name; int minW, maxW, minH, maxH; };
    const Expected table[] = {
        {"icon", 32, 32, 32, 32},
        {"player", 80, 200, 48, 200}, {"player2", 80, 200, 48, 200}, {"player3", 80, 200, 48, 200},
        {"flower", 16, 16, 16, 16}, {"flower2", 16, 16, 16, 16}, {"flower3", 16, 16, 16, 16},
        {"mushroom", 16, 16, 16, 16}, {"mushroom2", 16, 16, 16, 16}, {"mushroom3", 16, 16, 16, 16},
        {"land", 16, 16, 16, 16},
        {"grass", 1, 128, 16, 16},       // stands on the ground at y 552
        {"hill", 1, 80, 32, 32},         // at x 0 and 720, y 536: on the ground, inside the window
        {"logo", 100, 500, 20, 280},     // at (150, 40), clear of the first menu line at y 328
        {"selector", 4, 22, 4, 16},      // 24 px left of a text line, 2 px below its top
        {"volume", 4, 14, 4, 16},        // at x 486, before the number at x 500
        {"clouds", 16, 400, 4, 90},      // five rows from y 66, above the grass (checked below)
    };
    for (const Expected& e : table) {
        Surface s = loadPicture(e.name);
        ASSERT_TRUE(s);
        EXPECT_GE(s->w, e.minW) << e.name;
        EXPECT_LE(s->w, e.maxW) << e.name;
        EXPECT_GE(s->h, e.minH) << e.name;
        EXPECT_LE(s->h, e.maxH) << e.name;
    }
    Surface cloud = loadPicture("clouds");
    ASSERT_TRUE(cloud);
    EXPECT_LE(66 + 4 * (cloud->h + 7) + cloud->h, 536) << "the lowest clouds reach down to the hills";
}

TEST(Pictures, NoColourCloseToTheSeeThroughOne) {
    // The game keys out exactly magenta; a colour a step away would be drawn
    // as a pink smear where the artist meant nothing.
    for (const char* name : allPictures) {
        Surface s = loadPicture(name);
        ASSERT_TRUE(s);
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Colour c = colourAt(s.get(), x, y);
                if (c == magenta) continue;
                int distance = std::abs(c.r - 255) + c.g + std::abs(c.b - 255);
                ASSERT_GE(distance, 96) << name << " at " << x << "," << y;
            }
    }
}

// The character's three sizes within each walking picture: what lies outside
// them is see-through, and each size stands on its bottom row, so that it
// touches the ground it is placed on.
TEST(Pictures, PlayerSheetsHoldThreeSizesStandingOnTheirBottomRow) {
    const SDL_Rect sizes[] = {{0, 0, 48, 48}, {48, 0, 32, 32}, {48, 32, 16, 16}};
    for (const char* name : {"player", "player2", "player3"}) {
        Surface s = loadPicture(name);
        ASSERT_TRUE(s);
        auto owner = [&](int x, int y) {
            for (const SDL_Rect& r : sizes)
                if (x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h) return &r;
            return static_cast<const SDL_Rect*>(nullptr);
        };
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (!owner(x, y)) ASSERT_TRUE(clearAt(s.get(), x, y)) << name << " at " << x << "," << y;
        for (const SDL_Rect& r : sizes) {
            int lowest = -1, opaque = 0;
            for (int y = r.y; y < r.y + r.h; ++y)
                for (int x = r.x; x < r.x + r.w; ++x)
                    if (!clearAt(s.get(), x, y)) { lowest = y; ++opaque; }
            EXPECT_EQ(lowest, r.y + r.h - 1) << name << " size " << r.w;
            EXPECT_GT(opaque, r.w * r.h / 3) << name << " size " << r.w << " is mostly empty";
        }
    }
}

TEST(Pictures, WalkingFramesAndFlowerFramesDiffer) {
    for (const auto& frames : {std::vector<std::string>{"player", "player2", "player3"},
                               std::vector<std::string>{"flower", "flower2", "flower3"}}) {
        std::vector<std::vector<Colour>> pixels;
        for (const std::string& name : frames) {
            Surface s = loadPicture(name);
            ASSERT_TRUE(s);
            std::vector<Colour> all;
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x) all.push_back(colourAt(s.get(), x, y));
            pixels.push_back(all);
        }
        EXPECT_NE(pixels[0], pixels[1]) << frames[0];
        EXPECT_NE(pixels[1], pixels[2]) << frames[0];
        EXPECT_NE(pixels[0], pixels[2]) << frames[0];
    }
}

// Mismatching pixels between two columns (or rows) of the tile.
int columnMismatch(SDL_Surface* s, int a, int b) {
    int n = 0;
    for (int y = 0; y < s->h; ++y) n += !(colourAt(s, a, y) == colourAt(s, b, y));
    return n;
}
int rowMismatch(SDL_Surface* s, int a, int b) {
    int n = 0;
    for (int x = 0; x < s->w; ++x) n += !(colourAt(s, x, a) == colourAt(s, x, b));
    return n;
}

TEST(Pictures, GroundTileIsSolidAndJoinsItselfAcrossEveryEdge) {
    Surface s = loadPicture("land");
    ASSERT_TRUE(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) ASSERT_FALSE(clearAt(s.get(), x, y)) << "hole at " << x << "," << y;
    // Tiles lie side by side and two rows deep: the step from the last
    // column to the first (and the last row to the first) must be no harsher
    // than the steps inside the tile.
    int worstColumnStep = 0, worstRowStep = 0;
    for (int i = 0; i + 1 < s->w; ++i) worstColumnStep = std::max(worstColumnStep, columnMismatch(s.get(), i, i + 1));
    for (int i = 0; i + 1 < s->h; ++i) worstRowStep = std::max(worstRowStep, rowMismatch(s.get(), i, i + 1));
    EXPECT_LE(columnMismatch(s.get(), s->w - 1, 0), worstColumnStep);
    EXPECT_LE(rowMismatch(s.get(), s->h - 1, 0), worstRowStep);
}

TEST(Pictures, BonusesAndTheMinusItemDifferInColour) {
    auto average = [](const char* name) {
        Surface s = loadPicture(name);
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = 0; s && y < s->h; ++y)
            for (int x = 0; x < s->w; ++x) {
                Colour c = colourAt(s.get(), x, y);
                if (c == magenta) continue;
                sum[0] += c.r; sum[1] += c.g; sum[2] += c.b;
                ++n;
            }
        return std::vector<double>{sum[0] / n, sum[1] / n, sum[2] / n};
    };
    const char* items[] = {"mushroom", "mushroom2", "mushroom3", "flower"};
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b) {
            auto ca = average(items[a]), cb = average(items[b]);
            double d = std::abs(ca[0] - cb[0]) + std::abs(ca[1] - cb[1]) + std::abs(ca[2] - cb[2]);
            EXPECT_GT(d, 40) << items[a] << " and " << items[b] << " look alike";
        }
}

struct Wav {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::vector<int> samples;
};

std::uint32_t little(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(b.at(at + i)) << (8 * i);
    return v;
}

Wav readWav(const std::string& name) {
    std::ifstream in(dataDir + "/audio/" + name + ".wav", std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Wav w;
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE") {
        ADD_FAILURE() << name << ".wav is not a WAV file";
        return w;
    }
    for (std::size_t at = 12; at + 8 <= b.size();) {
        std::string id(b.begin() + at, b.begin() + at + 4);
        std::size_t size = little(b, at + 4, 4);
        if (id == "fmt ") {
            w.format = int(little(b, at + 8, 2));
            w.channels = int(little(b, at + 10, 2));
            w.rate = int(little(b, at + 12, 4));
            w.bits = int(little(b, at + 22, 2));
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size && at + 9 + i < b.size(); i += 2)
                w.samples.push_back(std::int16_t(little(b, at + 8 + i, 2)));
        }
        at += 8 + size + (size & 1);
    }
    return w;
}

int peakOf(const Wav& w) {
    int peak = 0;
    for (int s : w.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

struct Length { const char* name; double minSeconds, maxSeconds; };
const Length allSounds[] = {
    {"coin", 0.05, 1.0},    {"jumpsm", 0.05, 0.6},  {"jumpb", 0.05, 0.8},
    {"powerup", 0.2, 1.5},  {"powerdown", 0.2, 1.5}, {"flowerup", 0.2, 1.5},
    {"pause", 0.05, 0.8},   {"updown", 0.02, 0.3},  {"select", 0.05, 0.6},
    {"main", 30, 120},      {"worldclear", 1.5, 8}, {"gameover", 1.5, 8},
};

TEST(Sounds, FormatLengthAndCommonLevel) {
    int commonPeak = -1;
    for (const Length& l : allSounds) {
        Wav w = readWav(l.name);
        EXPECT_EQ(w.format, 1) << l.name << ": plain PCM";
        EXPECT_EQ(w.channels, 1) << l.name;
        EXPECT_EQ(w.rate, 22050) << l.name;
        EXPECT_EQ(w.bits, 16) << l.name;
        double seconds = double(w.samples.size()) / 22050;
        EXPECT_GE(seconds, l.minSeconds) << l.name;
        EXPECT_LE(seconds, l.maxSeconds) << l.name;
        int peak = peakOf(w);
        EXPECT_LT(peak, 32767) << l.name << " reaches full scale";
        if (commonPeak < 0) commonPeak = peak;
        EXPECT_NEAR(peak, commonPeak, commonPeak / 20) << l.name << " is not as loud as the others";
    }
}

TEST(Sounds, StartAndEndInSilenceWithoutAClick) {
    for (const Length& l : allSounds) {
        if (std::string(l.name) == "main") continue;  // runs round, see below
        Wav w = readWav(l.name);
        ASSERT_GT(w.samples.size(), 100u) << l.name;
        EXPECT_LT(std::abs(w.samples.front()), 200) << l.name;
        EXPECT_LT(std::abs(w.samples.back()), 200) << l.name;
    }
}

TEST(Sounds, RunningThemeLoopsWithoutASeam) {
    Wav w = readWav("main");
    ASSERT_GT(w.samples.size(), 1000u);
    // The jump from the last sample back to the first must look like any
    // other step of the tune, not like a cut.
    std::vector<int> steps;
    for (std::size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
    std::sort(steps.begin(), steps.end());
    int typicalLargeStep = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), typicalLargeStep);
    // Something plays at the seam: the tune does not fade out and back in.
    int nearSeam = 0;
    for (std::size_t i = w.samples.size() - 2205; i < w.samples.size(); ++i) nearSeam = std::max(nearSeam, std::abs(w.samples[i]));
    EXPECT_GT(nearSeam, peakOf(w) / 10);
}

std::map<std::string, std::string> filesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) {
            std::ifstream in(e.path(), std::ios::binary);
            files[fs::relative(e.path(), root).string()] =
                std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        }
    return files;
}

TEST(Generator, WritesTheSameBytesEveryTimeAndSaysNothing) {
    char pattern[] = "/tmp/zomplet-assetgen-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path scratch = pattern;
    std::map<std::string, std::string> runs[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path out = scratch / std::to_string(i);
        const fs::path said = scratch / ("said" + std::to_string(i));
        const std::string command = std::string("'") + ASSETGEN_BINARY + "' '" ZOMPLET_ROOT "/assets' '" +
                                    out.string() + "' >'" + said.string() + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0);
        EXPECT_EQ(fs::file_size(said), 0u) << "the generator printed something";
        runs[i] = filesUnder(out);
    }
    EXPECT_EQ(runs[0].size(), 29u);  // 17 pictures, 12 sounds
    EXPECT_TRUE(runs[0] == runs[1]) << "two runs gave different bytes";
    fs::remove_all(scratch);
}

}  // namespace
