#pragma once
// Moved to the garage folder; kept so that older includes still compile.
#include "game/garage/bike_selection.h"
