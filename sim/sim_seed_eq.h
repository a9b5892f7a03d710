// The parametric EQs every simulated console starts with: each strip's EQ a little different,
// so that every curve on the application's screens differs from its neighbours'.
#pragma once

#include <cstdint>

// Offset of the EQ-on word in a block (the EQ runs on from it), and the bands of each kind.
inline constexpr uint16_t SIM_CH_EQ = 36, SIM_BUS_EQ = 15, SIM_FX_EQ = 14;
inline constexpr int SIM_CH_EQ_BANDS = 5, SIM_BUS_EQ_BANDS = 7, SIM_FX_EQ_BANDS = 5;
// Strip numbers of the seeding rule: channels 0..25, effects returns from 30, buses from 40.
inline constexpr uint16_t SIM_EQ_FX_STRIP = 30, SIM_EQ_BUS_STRIP = 40;

// Whether offset lies in the EQ that starts at eq in a block; gives the word's value.
bool sim_seed_eq_word(uint16_t strip, uint16_t offset, uint16_t eq, int bands, uint16_t &value);
