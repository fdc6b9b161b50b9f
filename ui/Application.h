// What the program says of itself: its title.
#pragma once

// The application title: the window caption, and the caption of the error box and of the
// program's own messages.
extern const char* const ApplicationTitle;
