// Not built yet: the owner of this file replaces it.
#include "results/TypedCodes.h"
#include "app/GameState.h"

void testTypedCodes(GameState&) {}
