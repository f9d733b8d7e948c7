#pragma once

// The sessions kept in tests/replays, as the parameters of the tests that
// replay each of them, named by their files without the dots and dashes.

#include <gtest/gtest.h>

#include <string>

inline auto keptSessions() {
    return ::testing::Values("record-run.rep", "secret-location.rep", "every-menu.rep");
}

inline std::string keptSessionName(const ::testing::TestParamInfo<const char*>& test) {
    std::string name = test.param;
    name = name.substr(0, name.find('.'));
    std::erase(name, '-');
    return name;
}
