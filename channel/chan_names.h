// Display names of input channels.
#pragma once

#include <cstddef>

// The console's name of the channel when it is usable, else its built-in name (or its fixed
// partner's), else "CH<n>"; a channel outside the model's input slots is only "CH<n>". Cut to
// size - 1 bytes.
void chan_display_name_get(char *dst, size_t size, int channel);
