#pragma once
// Moved to the garage folder; kept so that older includes still compile.
#include "game/garage/car_selection_new.h"
