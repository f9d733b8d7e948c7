#pragma once

// What an installed game consists of, for the tests of make install and of
// the Debian package.

#include <set>
#include <string>

// The files under the install prefix, relative to it: the program in
// `programFolder` ("bin", or "games" in the package), the generated assets
// named after their sources in assets/, the desktop entry, metainfo, icons,
// man page and the font's licence. The package compresses the man page and
// the licence and adds its changelog and copyright.
std::set<std::string> expectedInstall(const std::string& programFolder, bool packaged);

// Every file under `root` (links included), relative to it.
std::set<std::string> filesUnder(const std::string& root);

// The version debian/changelog gives the package.
std::string changelogVersion();
