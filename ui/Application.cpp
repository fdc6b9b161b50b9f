// What the program says of itself.
#include "ui/Application.h"

const char* const ApplicationTitle = "Veltrix";
