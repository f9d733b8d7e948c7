// The asset generator: reads the readable sources under assets/ and writes
// the game's pictures and sounds into data/. It prints nothing unless a
// source is wrong, and writes the same bytes for the same sources.
//
//   assetgen <assets folder> <data folder>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <vector>

#include "tools/assetgen/OutputFiles.h"
#include "tools/assetgen/Pictures.h"
#include "tools/assetgen/Sounds.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// The files with the given ending in a folder, in name order.
std::vector<fs::path> sourcesIn(const fs::path& folder, const std::string& ending) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ending) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

void makePictures(const fs::path& sources, const fs::path& out) {
    fs::create_directories(out);
    Palette palette = readPalette((sources / "palette.txt").string());
    for (const fs::path& source : sourcesIn(sources, ".pic"))
        writeBmp((out / source.stem()).string() + ".bmp", readPicture(source.string(), palette));
}

void makeSounds(const fs::path& sources, const fs::path& out) {
    fs::create_directories(out);
    for (const fs::path& source : sourcesIn(sources, ".sfx"))
        writeWav((out / source.stem()).string() + ".wav", renderEffect(source.string()));
    for (const fs::path& source : sourcesIn(sources, ".tune"))
        writeWav((out / source.stem()).string() + ".wav", renderTune(source.string()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: assetgen <assets folder> <data folder>\n";
        return 2;
    }
    try {
        const fs::path assets = argv[1], data = argv[2];
        makePictures(assets / "img", data / "img");
        makeSounds(assets / "audio", data / "audio");
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
