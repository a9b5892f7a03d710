// Top-level windows of a display and their sizes, through Xlib.
#include "x11_window_size.h"

#include <X11/Xlib.h>

bool x11_window_size(const std::string &display, int *w, int *h) {
    Display *d = XOpenDisplay(display.c_str());
    // Here *w and *h keep the caller's values; past this point they are 0 unless a window is
    // found.
    if (!d) return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    bool found = false;
    *w = *h = 0;
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; i++) {
            XWindowAttributes a{};
            if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
            // The size so far starts at 0 x 0, so the first viewable window is taken; of two equal
            // areas the earlier one stays.
            if (a.width * a.height <= *w * *h) continue;
            *w = a.width;
            *h = a.height;
            found = true;
        }
        // Xlib allocates the list, and it is null when the root has no children.
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return found;
}
