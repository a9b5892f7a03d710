// The mixer pages' entries in the page switcher.
#pragma once

// Registers the builders of the mixer, AUX and DCA strip pages (and of kind 10) and fills the
// navigators' close-button hooks. Called once at start-up, after nav_ui_init.
void mixer_pages_register(void);
