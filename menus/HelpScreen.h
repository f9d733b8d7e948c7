#pragma once

#include "core/Stage.h"

// The rules, the items and the three sizes, and "НАЗАД".
void drawHelp(const Stage& stage);
