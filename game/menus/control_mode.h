#pragma once
// The control mode lives with the player's steering; menus reach it through this name too.
#include "game/player/control_mode.h"
