// Not built yet: the owner of this file replaces it.
#include "secret/SecretLocation.h"
#include "app/GameState.h"

void secretPass(GameState& s, const Uint8*) { s.secretActive = false; }
