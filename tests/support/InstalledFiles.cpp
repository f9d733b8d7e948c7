/*
 * Works out which files an installation should contain and lists those a folder really has, both
 * as sorted sets of relative paths that can be compared directly. The asset part is derived from
 * the source folders, so a new source is expected in the install without a change here.
 */
#include "tests/support/InstalledFiles.h"

#include <filesystem>
#include <fstream>
#include <regex>

#include "tests/support/Harness.h"

namespace fs = std::filesystem;

namespace {

// The stems of the asset sources in assets/<folder> with one of these endings.
std::set<std::string> sourceStems(const std::string& folder, std::set<std::string> endings) {
    std::set<std::string> stems;
    for (const auto& entry : fs::directory_iterator(fs::path(ZOMPLET_ROOT) / "assets" / folder))
        if (endings.count(entry.path().extension().string())) stems.insert(entry.path().stem().string());
    return stems;
}

}  // namespace

std::set<std::string> expectedInstall(const std::string& programFolder, bool packaged) {
    // Added to the names of the compressed files: zomplet.6.gz when packaged, plain zomplet.6
    // otherwise.
    const std::string compressed = packaged ? ".gz" : "";
    std::set<std::string> files{
        programFolder + "/zomplet",
        "share/zomplet/NES.ttf",
        "share/applications/" ZOMPLET_APP_ID ".desktop",
        "share/metainfo/" ZOMPLET_APP_ID ".metainfo.xml",
        "share/man/man6/zomplet.6" + compressed,
        "share/doc/zomplet/OFL.txt" + compressed,
    };
    for (const char* size : {"32x32", "128x128", "256x256"})
        files.insert(std::string("share/icons/hicolor/") + size + "/apps/zomplet.png");
    for (const std::string& stem : sourceStems("img", {".pic"})) files.insert("share/zomplet/img/" + stem + ".bmp");
    for (const std::string& stem : sourceStems("audio", {".sfx", ".tune"}))
        files.insert("share/zomplet/audio/" + stem + ".wav");
    if (packaged) files.insert({"share/doc/zomplet/changelog.gz", "share/doc/zomplet/copyright"});
    return files;
}

std::set<std::string> filesUnder(const std::string& root) {
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.insert(fs::relative(entry.path(), root).string());
    return files;
}

std::string changelogVersion() {
    std::ifstream changelog(ZOMPLET_ROOT "/debian/changelog");
    std::string first;
    std::getline(changelog, first);
    std::smatch version;
    // Takes what stands in the first brackets of the top line: "zomplet (1.2-1) unstable" gives
    // "1.2-1". A file that cannot be read or a line of another form gives "".
    return std::regex_search(first, version, std::regex(R"(^zomplet \(([^)]+)\))")) ? version[1].str() : "";
}
