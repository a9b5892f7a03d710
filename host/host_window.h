// The main window as the rest of the program sees it.
#pragma once

// 1 when the main window exists and is not minimised or hidden; 1 also when no real display
// is present (no window, or SDL's dummy or offscreen video), so polls keep going in headless runs.
int host_window_visible(void);
// Tests stand in for the window manager: 0 or 1 is answered from then on; -1 asks the window again.
void host_window_visible_fake_set(int visible);

// Full screen on the window's display, or back to the size and place it had before.
void host_fullscreen_toggle(void);
