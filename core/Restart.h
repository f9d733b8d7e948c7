#pragma once

// Puts a slice, or a part of one, back at the start values its fields are
// declared with. The copy comes from one fresh value made once, whose
// padding is zero as the game's own record's is, so that a slice compares
// byte for byte however often it starts again (a replay's check does).
template <class Part>
void restart(Part& part) {
    static const Part fresh{};
    part = fresh;
}
