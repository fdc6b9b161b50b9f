// The ten area colours in use and those of a first start.
#include "engine/AreaColors.h"

const TAreaColors DefaultAreaColors = {
    ColorFromRgb(255, 245, 170), // light yellow
    ColorFromRgb(200, 240, 190), // light green
    ColorFromRgb(180, 235, 240), // light cyan
    ColorFromRgb(190, 210, 250), // light blue
    ColorFromRgb(220, 200, 245), // lavender
    ColorFromRgb(250, 205, 220), // pink
    ColorFromRgb(255, 215, 170), // peach
    ColorFromRgb(225, 235, 160), // light olive
    ColorFromRgb(175, 240, 215), // mint
    ColorFromRgb(225, 220, 205), // beige
};

TAreaColors AreaColors = DefaultAreaColors;
