// The drawing program's drawing: render, print and explain's step pictures run here.
#include "cli/Drawing.h"
#include "cli/StepPictures.h"

const TDrawing& Drawing() {
    static const TDrawing drawing{RenderPictures, PrintBooklet, WriteStepPictures};
    return drawing;
}
