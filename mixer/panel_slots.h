// The motor slots of the hardware control panel that the strips' faders drive.
#pragma once

// The motor slot of a strip address (below 256 an input channel, then effects returns, aux
// buses and DCA groups), -1 for a strip without a motor fader.
int panel_slot_of_strip(int strip);
