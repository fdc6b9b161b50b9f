// vtx without the drawing: a command that draws goes on in the drawing program.
#include "cli/Drawing.h"

const TDrawing& Drawing() {
    HandOverToDrawing();
}
