#pragma once

#include "core/Asked.h"
#include "core/PlayerTiers.h"
#include "core/Scenery.h"
#include "core/Screens.h"
#include "core/Stage.h"
#include "secret/SecretState.h"

// The secret location's entry step, taken as every run starts, at its place
// among the run start's random draws: the fade begins again, the message is
// hidden, and the first way the character bounces is drawn.
void prepareSecretLocation(SecretState& secret);

// One pass of the secret location: the fade, then the caption phase, with
// the character the run left. Returns the screen that shows from now on: the
// main menu once Return ends the visit.
Screen secretPass(Stage& stage, SecretState& secret, SceneryState& scenery, Character& character, const Asked& asked);
