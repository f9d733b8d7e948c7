#pragma once

// The window, or the full screen, is always this size.
constexpr int windowWidth = 800, windowHeight = 600;
