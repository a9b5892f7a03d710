// The EQ response model: bases, decoding, the magnitude response against transfer functions
// worked out in the test, the named targets, the subscriptions and the column cache.
#include "channel/peq_cache.h"
#include "channel/peq_geom.h"
#include "channel/peq_model.h"
#include "proto/model_desc.h"

#include "lv_headless.h"
#include "peq_test_env.h"
#include "support/scoped_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <set>

namespace {

TEST(PeqFastLog, FollowsLog10AndFloorsWhatHasNone) {
    // Multiplying by 1.37 walks evenly through eight decades without settling on round numbers.
    for (double x = 1e-3; x < 1e5; x *= 1.37)
        EXPECT_NEAR(chan_log10_fast(float(x)), std::log10(x), 1e-4) << x;
    // Zero, negative input and NaN all get the floor of -38. NaN fails every ordered comparison,
    // so a guard that asked only for x <= 0 would let it through.
    EXPECT_EQ(chan_log10_fast(0.0f), -38.0f);
    EXPECT_EQ(chan_log10_fast(-2.0f), -38.0f);
    EXPECT_EQ(chan_log10_fast(NAN), -38.0f);
}

TEST(PeqWords, CutFiltersSwitchOffAtTheEdgesOfTheirRanges) {
    struct Case {
        uint16_t word;
        int hpf_off, lpf_off;
    };
    // The low-pass test has to look at the top bit before the size: 0x80C8 is 32968 as a plain
    // number, well above 20000, but means 20.0 Hz. The high-pass switches off up to 19.6 Hz,
    // whichever unit the word uses.
    const Case cases[] = {
        {0x80C4, 1, 0},       // 19.6 Hz in tenths
        {19, 1, 0},           // 19 Hz whole
        {0x8000 | 197, 0, 0}, // 19.7 Hz
        {20, 0, 0},           {19999, 0, 0},  {20000, 0, 1},
        {20600, 0, 1},        {0x80C8, 0, 0}, // 20.0 Hz in tenths: never a low-pass off
        {0xFFFF, 0, 0},                       // 3276.7 Hz in tenths
    };
    for (const Case &c : cases) {
        EXPECT_EQ(peq_hpf_is_off(c.word), c.hpf_off) << c.word;
        EXPECT_EQ(peq_lpf_is_off(c.word), c.lpf_off) << c.word;
    }
}

TEST(PeqWords, QAndCutCodesDecode) {
    // With the top bit set a Q word counts thousandths, otherwise hundredths.
    EXPECT_FLOAT_EQ(peq_q_value(0x8000 | 707), 0.707f);
    EXPECT_FLOAT_EQ(peq_q_value(70), 0.70f);
    struct Case {
        uint16_t code;
        int kind, steep;
    };
    // Even codes are high-pass and odd ones low-pass, two to a characteristic, with the 24 dB set
    // starting at 20. Codes outside both sets fall back to kind 0, Butterworth; they count as
    // steep from 20 up, so 19 isn't and 26 is.
    const Case cases[] = {
        {8, 0, 0},  {9, 0, 0},  {10, 1, 0}, {11, 1, 0}, {12, 2, 0},  {13, 2, 0},
        {14, 0, 0}, {0, 0, 0},  {19, 0, 0}, {20, 0, 1}, {21, 0, 1},  {22, 1, 1},
        {23, 1, 1}, {24, 2, 1}, {25, 2, 1}, {26, 0, 1}, {999, 0, 1},
    };
    for (const Case &c : cases) {
        const peq_cut_kind_t k = peq_cut_decode(c.code);
        EXPECT_EQ(k.kind, c.kind) << c.code;
        EXPECT_EQ(k.steep, c.steep) << c.code;
    }
}

TEST(PeqTargets, BasesOfEveryKindOfTarget) {
    struct Case {
        uint16_t bus;
        int32_t fx;
        int ch;
        uint16_t base;
        int bands;
    };
    // A bus wins over an effects return and a return over the channel, so main R with return 1 and
    // channel 3 also set gives 2657 + 21 = 2678. Returns lie 45 words apart (2919 + 45 = 2964),
    // channels 62 (106 + 3 * 62 = 292).
    const Case cases[] = {
        {0, -1, 0, 106, 5},
        {0, -1, 3, 106 + 3 * 62, 5},
        {0, 1, -1, 2964, 5},
        {0, 0, 7, 2919, 5},
        {kAux0Block, -1, 0, 1697, 7},
        {2657, 1, 3, 2678, 7}, // main R
        {kMainLBlock, -1, 0, 2569, 7},
    };
    for (const Case &c : cases) {
        eq_target_scope t(c.bus, c.fx, c.ch);
        EXPECT_EQ(peq_param_base(), c.base) << c.bus << " " << c.fx << " " << c.ch;
        EXPECT_EQ(peq_target_band_count(), c.bands);
    }
    eq_target_scope t(kAux0Block, -1, 2);
    EXPECT_EQ(peq_param_base_strip(), 106 + 2 * 62) << "the bus selector is ignored";
    EXPECT_EQ(uint16_t(106 - 6), 100) << "channel 0's EQ on word";
    EXPECT_EQ(peq_fx_on_param_id(1), 2958);
    // 98 is the last index accepted; -1 means that no return is selected.
    EXPECT_TRUE(peq_fx_index_valid(98));
    EXPECT_FALSE(peq_fx_index_valid(99));
    EXPECT_FALSE(peq_fx_index_valid(-1));
}

TEST(PeqTargets, EffectsReturnsInTheParameterAreaAndOtherBandCounts) {
    ScopedModel copy;
    copy->fx_eq_offset = 0;
    eq_target_scope t(0, 1, 0);
    // 2939 + 45 - 20 = 2964, the same base return 1 has in the test above.
    EXPECT_EQ(peq_param_base(), 2939 + 45 - 20) << "a zero parameter offset stands for -20";
    // Changes to the model count from the next call on, without selecting the target again.
    copy->fx_eq_param = 7;
    EXPECT_EQ(peq_param_base(), 2939 + 45 + 7);
    copy->peq_band_count = 6;
    EXPECT_EQ(peq_target_band_count(), 6);
    peq_fx_index = -1;
    copy->peq_band_count = 0;
    copy->peq_fifth_band = 0;
    EXPECT_EQ(peq_target_band_count(), 4);
}

// Blocks at input channel 0, each against the reference at a spread of frequencies.
struct ResponseCase {
    const char *what;
    eq_block_t block;
};

// A band reads type, frequency, gain, Q: {7, 1000, 620, 100} is a bell at 1 kHz with +12 dB and Q
// 1.00. eq_cuts takes the high-pass's code and frequency, then the low-pass's. The bypassed block
// expects its full curve, since the response doesn't depend on the on switch.
const ResponseCase kResponses[] = {
    {"flat", eq_bands({})},
    {"bell boost", eq_bands({{7, 1000, 620, 100}})},
    {"bell cut, narrow", eq_bands({{7, 250, 380, 0x8000 | 9000}})},
    {"bell, wide Q in tenths of a hundredth", eq_bands({{7, 0x8320, 560, 0x8000 | 707}})},
    {"unknown type is a bell", eq_bands({{3, 4000, 580, 200}})},
    {"low shelf", eq_bands({{6, 0x8320, 600, 70}})},
    {"high shelf", eq_bands({{5, 12000, 400, 100}, {}, {}, {}, {5, 8000, 620, 60}})},
    {"five bands at once", eq_bands({{6, 100, 610, 71},
                                     {7, 300, 420, 300},
                                     {7, 1000, 540, 150},
                                     {7, 3500, 460, 2808},
                                     {5, 10000, 590, 100}})},
    {"bypassed, same curve", eq_bands({{7, 1000, 620, 100}}, 0)},
    {"gain 0 dB, frequency 0 and Q 0 contribute nothing",
     eq_bands({{7, 1000, 500, 100}, {7, 0, 620, 100}, {7, 1000, 620, 0}})},
    {"Butterworth 12", eq_cuts(8, 100, 9, 8000)},
    {"Bessel 12", eq_cuts(10, 0x8000 | 450, 11, 5000)},
    {"Linkwitz-Riley 12", eq_cuts(12, 200, 13, 12000)},
    {"Butterworth 24", eq_cuts(20, 80, 21, 15000)},
    {"Bessel 24", eq_cuts(22, 120, 23, 6000)},
    {"Linkwitz-Riley 24", eq_cuts(24, 300, 25, 3000)},
    {"odd codes are Butterworth", eq_cuts(14, 90, 31, 900)},
    {"cut filters at the ends of their ranges", eq_cuts(20, 0x8000 | 197, 21, 0x80C8)},
    {"cut filters just off", eq_cuts(24, 19, 25, 20000)},
};

TEST(PeqResponse, EveryBlockMatchesItsTransferFunctions) {
    const float freqs[] = {20.0f,   47.0f,   80.0f,   180.0f,  250.0f,   999.0f,
                           1000.0f, 2600.0f, 4000.0f, 9000.0f, 12000.0f, 20000.0f};
    for (const ResponseCase &c : kResponses) {
        eq_words_scope words;
        words.block(kCh0Eq, c.block);
        eq_target_scope t(0, -1, 0);
        for (float hz : freqs) {
            // Worked out from the block itself and not from the parameter words, so a mistake in
            // finding or decoding the words shows up too.
            const double expected = eq_ref::block_db(c.block, 5, hz);
            // The tolerance grows with depth: 0.01 dB near zero, but 0.02 dB where a steep filter
            // is 100 dB down.
            EXPECT_NEAR(peq_response_at(hz), expected, 0.01 + 1e-4 * std::fabs(expected))
                << c.what << " at " << hz << " Hz";
            EXPECT_NEAR(peq_channel_response_at(0, hz), peq_response_at(hz), 1e-6) << c.what;
        }
    }
}

TEST(PeqResponse, CutFiltersAtTheirCorner) {
    // A Butterworth filter passes half the power at its corner, 10 log10(0.5) = -3.01 dB.
    // Linkwitz-Riley is two Butterworth filters in series, so it's down twice that.
    EXPECT_NEAR(peq_cut_response(PEQ_CUT_BW24, 100, 0, 100.0f), -3.0103f, 1e-3);
    EXPECT_NEAR(peq_cut_response(PEQ_CUT_LR24, 100, 0, 100.0f), -6.0206f, 1e-3);
    EXPECT_NEAR(peq_cut_response(PEQ_CUT_LR24 + 1, 100, 1, 100.0f), -6.0206f, 1e-3);
    EXPECT_EQ(peq_cut_response(PEQ_CUT_BW24, PEQ_HPF_OFF, 0, 20.0f), 0.0f);
    EXPECT_EQ(peq_cut_response(PEQ_CUT_BW24 + 1, PEQ_LPF_OFF, 1, 20000.0f), 0.0f);
}

TEST(PeqResponse, BandsPreparedForEvaluation) {
    peq_band_coeffs_t c;
    // The returned a is 10^(dB / 40): +12 dB gives 10^0.3, about 1.995. A bell peaks at a squared,
    // which brings back the full 12 dB at its centre.
    EXPECT_FLOAT_EQ(peq_band_coeffs_from(7, 1000, 620, 200, &c), std::pow(10.0f, 0.3f));
    EXPECT_TRUE(c.active);
    EXPECT_FLOAT_EQ(c.q, 2.0f);
    EXPECT_FLOAT_EQ(c.f0, 1000.0f);
    EXPECT_FLOAT_EQ(c.inv_a_q, 1.0f / (c.a * 2.0f));
    EXPECT_NEAR(peq_band_response(&c, 1000.0f), 12.0f, 1e-3) << "a bell's gain at its centre";
    // The same struct is used again on purpose: a band at 0 dB has to clear what the active band
    // left in it, and then answers exactly 0.
    EXPECT_FLOAT_EQ(peq_band_coeffs_from(7, 1000, 500, 200, &c), 1.0f);
    EXPECT_FALSE(c.active);
    EXPECT_EQ(c.a_q, 0.0f);
    EXPECT_EQ(peq_band_response(&c, 1000.0f), 0.0f);
}

// Collects the words a subscribe call registers for, sorted and without duplicates. The lists are
// global, so they're emptied before the call and again afterwards. The argument is a plain
// function pointer, so the lambdas passed in can't capture anything.
std::vector<uint16_t> subscribed_ids(void (*subscribe)(void)) {
    param_subscribers_clear();
    subscribe();
    std::set<uint16_t> ids;
    for (auto *s : param_subscribers)
        for (; s; s = s->next) ids.insert(s->id);
    param_subscribers_clear();
    return {ids.begin(), ids.end()};
}

void noop_cb(uint16_t, uint16_t, void *) {}

std::vector<uint16_t> id_range(int first, int last) {
    std::vector<uint16_t> v;
    for (int id = first; id <= last; id++) v.push_back(uint16_t(id));
    return v;
}

// Ranges start 4 words before the first band, at the high-pass code; a return's starts 6 before,
// at its on switch. They end with the last band's Q: 5 * 4 - 1 = 19 for channels and returns, 7 *
// 4 - 1 = 27 for buses. An index out of range subscribes to nothing.
TEST(PeqSubscriptions, EachTargetCoversItsWholeBlock) {
    EXPECT_EQ(subscribed_ids([] { peq_channel_params_subscribe(1, noop_cb, nullptr); }),
              id_range(106 + 62 - 4, 106 + 62 + 19));
    EXPECT_EQ(subscribed_ids([] { peq_fx_params_subscribe(1, noop_cb, nullptr); }),
              id_range(2964 - 6, 2964 + 19));
    EXPECT_TRUE(subscribed_ids([] { peq_fx_params_subscribe(99, noop_cb, nullptr); }).empty());
    EXPECT_EQ(subscribed_ids([] { peq_bus_params_subscribe(0, noop_cb, nullptr); }),
              id_range(1697 - 4, 1697 + 27));
    EXPECT_EQ(subscribed_ids([] { peq_bus_params_subscribe(PEQ_BUS_MAIN_R, noop_cb, nullptr); }),
              id_range(2678 - 4, 2678 + 27));
    EXPECT_TRUE(subscribed_ids([] { peq_bus_params_subscribe(8, noop_cb, nullptr); }).empty());
    EXPECT_EQ(subscribed_ids([] { peq_block_params_subscribe(kMainLBlock, noop_cb, nullptr); }),
              id_range(2569 - 4, 2569 + 27));
    // A bus is selected as well, but block 0 passes over it and takes the return, at 2919.
    eq_target_scope t(kAux0Block, 0, 4);
    EXPECT_EQ(subscribed_ids([] { peq_block_params_subscribe(0, noop_cb, nullptr); }),
              id_range(2919 - 4, 2919 + 19))
        << "block 0: the current effects return";
}

TEST(PeqResponse, FourBandInputsStopAfterBandFour) {
    ScopedModel copy;
    copy->peq_fifth_band = 0;
    eq_words_scope words;
    words.block(kCh0Eq, eq_bands({{}, {}, {}, {}, {7, 1000, 620, 100}}));
    EXPECT_NEAR(peq_channel_response_at(0, 1000.0f), 0.0f, 1e-4) << "band 5 is not part of it";
    // Four bands of four words end at +15, so band 5's words aren't subscribed to either.
    EXPECT_EQ(subscribed_ids([] { peq_channel_params_subscribe(0, noop_cb, nullptr); }),
              id_range(kCh0Eq - 4, kCh0Eq + 15));
}

// A sweep reads the words once and gives every frequency its own response, as one call per
// frequency would.
TEST(PeqResponse, ASweepGivesEachFrequencyItsResponse) {
    eq_words_scope words;
    words.block(kCh0Eq, eq_bands({{7, 100, 620, 100}, {7, 1000, 380, 200}, {7, 8000, 560, 70}}));
    words.block(kFx0Eq + 45, eq_bands({{7, 1000, 620, 100}}));
    const float hz[] = {20.0f, 100.0f, 400.0f, 1000.0f, 3000.0f, 8000.0f, 20000.0f};
    constexpr int n = int(std::size(hz));
    float db[n];
    peq_channel_response_sweep(0, hz, db, n);
    for (int i = 0; i < n; i++) EXPECT_EQ(db[i], peq_channel_response_at(0, hz[i])) << hz[i];
    // Large values either way, so a sweep and single calls that both returned a flat line wouldn't
    // pass.
    EXPECT_GT(db[1], 6.0f);
    EXPECT_LT(db[3], -6.0f);
    peq_fx_response_sweep(1, hz, db, n);
    for (int i = 0; i < n; i++) EXPECT_EQ(db[i], peq_fx_response_at(1, hz[i])) << hz[i];
    // The buffer still holds return 1's curve, so zeros here mean that the call writes the whole
    // buffer even for an index it refuses.
    peq_fx_response_sweep(99, hz, db, n);
    for (int i = 0; i < n; i++) EXPECT_EQ(db[i], 0.0f) << "no such return";
}

TEST(PeqNamedTargets, LeaveTheCurrentTargetAsItWas) {
    eq_words_scope words;
    words.block(kFx0Eq + 45, eq_bands({{7, 1000, 620, 100}}));
    words.block(kAux0Eq + 109 * 2, eq_bands({{7, 1000, 380, 100}}));
    words.block(2678, eq_bands({{7, 1000, 560, 100}}));
    // The current target is main L, which none of the calls below asks for, so an answer taken
    // from it would show as a wrong gain.
    eq_target_scope t(kMainLBlock, 1, 9);
    EXPECT_NEAR(peq_fx_response_at(1, 1000.0f), 12.0f, 0.01);
    EXPECT_NEAR(peq_bus_response_at(2, 1000.0f), -12.0f, 0.01);
    EXPECT_NEAR(peq_bus_response_at(PEQ_BUS_MAIN_R, 1000.0f), 6.0f, 0.01);
    EXPECT_NEAR(peq_block_response_at(2657, 1000.0f), 6.0f, 0.01);
    EXPECT_EQ(peq_fx_response_at(99, 1000.0f), 0.0f);
    EXPECT_EQ(peq_bus_response_at(300, 1000.0f), 0.0f);
    EXPECT_EQ(peq_bus_base, kMainLBlock);
    EXPECT_EQ(peq_fx_index, 1);
    EXPECT_EQ(chan_proc_channel, 9);
}

TEST(PeqAxes, BigAndSmallGraphs) {
    eq_target_scope t(0, -1, 0);
    EXPECT_NEAR(chan_peq_x_to_freq(304.6f), 20.0f, 0.05f);
    EXPECT_NEAR(chan_peq_x_to_freq(1078.4f), 20000.0f, 20.0f);
    EXPECT_NEAR(peq_geom_freq_x(peq_channel_geom, 1000.0f), 742.84f, 0.01f);
    // The small graph has 20 Hz at x = 15 and 53.7 units per decade; three decades on is 20 kHz.
    EXPECT_FLOAT_EQ(chan_peq_thumb_x_to_freq(15.0f), 20.0f);
    EXPECT_NEAR(chan_peq_thumb_x_to_freq(15.0f + 53.7f * 3), 20000.0f, 1.0f);
    peq_bus_base = kAux0Block;
    EXPECT_EQ(&peq_geom(), &peq_bus_geom);
}

class PeqCache : public ::testing::Test {
protected:
    void SetUp() override {
        lv_headless_init(1600, 1000);
        // The cache is global, so it's marked invalid here to make the first update of each test a
        // complete fill. The target and words members are constructed before SetUp runs.
        chan_peq_cache_current = &chan_peq_caches[0];
        chan_peq_caches[0].valid = 0;
    }
    void TearDown() override { lv_headless_deinit(); }
    eq_target_scope target{0, -1, 0};
    eq_words_scope words;
};

TEST_F(PeqCache, ColumnsHoldEachSectionAtTheirFrequency) {
    words.block(kCh0Eq, eq_cuts(20, 100, 21, 20600, {{7, 1000, 620, 100}}));
    chan_peq_resp_update(264, 1099, chan_peq_x_to_freq);
    const chan_peq_cache_t &c = chan_peq_caches[0];
    ASSERT_TRUE(c.valid);
    // Both ends count: 1099 - 264 + 1 = 836 columns. The sections are the two filters and five
    // bands.
    EXPECT_EQ(c.columns, 836);
    EXPECT_EQ(c.sections, 7);
    for (int i : {0, 100, 478, 835}) {
        EXPECT_FLOAT_EQ(c.freq[i], chan_peq_x_to_freq(float(264 + i)));
        EXPECT_NEAR(chan_peq_cache_total(&c, i), peq_response_at(c.freq[i]), 1e-4) << i;
    }
    // Sections 0 and 1 are the filters and section 2 is band 1. Bands 2 to 5 are flat, so the
    // total less the filters is band 1 alone. Column 478 is x = 742, close to the bell's centre at
    // 1 kHz.
    EXPECT_NEAR(c.response[2][478],
                peq_channel_response_at(0, c.freq[478]) - c.response[0][478] - c.response[1][478],
                1e-4);
}

TEST_F(PeqCache, OnlySectionsWhoseWordsChangedAreComputedAgain) {
    words.block(kCh0Eq, eq_bands({{7, 1000, 620, 100}, {7, 4000, 400, 100}}));
    chan_peq_resp_update(264, 1099, chan_peq_x_to_freq);
    chan_peq_cache_t &c = chan_peq_caches[0];
    // Marks in sections 2 and 3: a refill keeps the one whose words stay.
    c.response[2][10] = 99.0f;
    c.response[3][10] = 99.0f;
    // Band 2's gain word, so section 3 has to be computed again. The 99 dB mark in section 2
    // survives only if that section is left alone.
    words.set(uint16_t(kCh0Eq + 4 + 2), 420);
    chan_peq_resp_update(264, 1099, chan_peq_x_to_freq);
    EXPECT_EQ(c.response[2][10], 99.0f);
    EXPECT_NE(c.response[3][10], 99.0f);
    // Another key (a different channel) computes everything again.
    chan_proc_channel = 1;
    chan_peq_resp_update(264, 1099, chan_peq_x_to_freq);
    EXPECT_NE(c.response[2][10], 99.0f);
}

TEST_F(PeqCache, ABandOfAllOnesIsReadLikeAnyOther) {
    // 0xFFFF in all four words: a bell of 3276.7 Hz, Q 32.767 and +6503.5 dB, which must be
    // computed once rather than taken for a section never read.
    words.block(kCh0Eq, {});
    // This first fill makes the cache valid, so the update after the change goes by comparing
    // words and not by a complete fill.
    chan_peq_resp_update(264, 1099, chan_peq_x_to_freq);
    chan_peq_cache_t &c = chan_peq_caches[0];
    for (int i = 0; i < 4; i++) words.set(uint16_t(kCh0Eq + 4 + i), 0xFFFF);
    c.response[3][500] = 99.0f;
    chan_peq_resp_update(264, 1099, chan_peq_x_to_freq);
    EXPECT_NE(c.response[3][500], 99.0f);
    EXPECT_EQ(c.snapshot[3][0], 0xFFFF);
}

TEST_F(PeqCache, AGraphWiderThanTheCacheIsRefused) {
    chan_peq_resp_update(0, 1535, chan_peq_x_to_freq);
    EXPECT_TRUE(chan_peq_caches[0].valid);
    // One column more than the cache holds. The refusal also drops the valid contents of the call
    // before, so a caller that checks valid won't draw columns from the narrower graph.
    chan_peq_resp_update(0, 1536, chan_peq_x_to_freq);
    EXPECT_FALSE(chan_peq_caches[0].valid);
}

} // namespace
