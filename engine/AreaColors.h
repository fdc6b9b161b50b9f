// The ten area colours shared by the puzzle, the settings file and the Settings dialog.
#pragma once

#include "platform/Color.h"

#include <array>

// The ten area colours: entry k paints the area named by alphabet symbol k, and the alphabet
// bar shows entry i mod 10 in its cell i while it is the paint palette.
using TAreaColors = std::array<TColor, 10>;

// The colours of a first start: light enough for the dark red symbols to stay readable.
extern const TAreaColors DefaultAreaColors;

// The colours in use, shared by the puzzle, the settings file and the Settings dialog.
extern TAreaColors AreaColors;
