#pragma once

#include "core/Stage.h"

// The five records rows, best first, and "НАЗАД".
void drawRecords(const Stage& stage);

// "НАЗАД" with the selector beside it, as the records and the help end.
void drawBackSelected(const Stage& stage);
