// The application's window on an X display, as the X server has it.
#pragma once

#include <string>

// The size of the largest viewable top-level window of the display; false when there is none or
// the display cannot be opened.
bool x11_window_size(const std::string &display, int *w, int *h);
