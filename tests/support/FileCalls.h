#pragma once

// The calls by which the game changes files on disk: making a temporary file,
// writing, syncing, linking, renaming and removing. The test binary is linked with
// --wrap on each, so that a test can stop the game dead just before the
// n-th one, as a kill or a power cut at that moment would, or to stop it
// there for a while.

#include <cstddef>

// From now on, the process ends at once (status killedStatus, nothing
// flushed, nothing freed) just before its n-th file call, counting from 1;
// 0 never. Meant for a forked child.
void killAtFileCall(std::size_t n);

// The same, but the process stops (SIGSTOP) there instead, as a game the
// player suspends or a slow disk holds; SIGCONT lets it make the call.
void stopAtFileCall(std::size_t n);

// File calls made since the last killAtFileCall or stopAtFileCall.
std::size_t fileCalls();

constexpr int killedStatus = 137;
