// The mixer pages' entries in the page switcher.
#pragma once

// Registers the builders of the mixer, AUX and DCA strip pages, of the FADER page and of the bus
// page, and fills the navigators' close-button and stepping hooks. Called once at start-up, after
// nav_ui_init. Kind 10 needs no entry: the switcher builds it as the mixer page of layer 0.
void mixer_pages_register(void);
