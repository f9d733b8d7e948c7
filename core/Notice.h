#pragma once

#include <cstdio>
#include <string>

// One line on standard error: what went wrong, and what the game does about it.
inline void notice(const std::string& line) {
    std::fprintf(stderr, "zomplet: %s\n", line.c_str());
}
