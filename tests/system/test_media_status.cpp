// The media status frames, the 20 ms timer's rules, the claim protocol and the keys, on the fake
// clock.
#include "lv_headless.h"
#include "media_test_env.h"

#include <string>
#include <vector>

namespace {

// The word the claim tick sets to 1 while the page is open and to 0 on release. It directly
// follows the eight identity words 3293 to 3300, so one read request covers them all.
constexpr uint16_t kClaim = 3301;

// Each test feeds in a stimulus, such as a frame, a timer step or a key, then compares what out(),
// media_requests() or claim_frames() hands back. These calls empty what they return, so a bare
// call before the step under test discards earlier output.
class MediaStatusTest : public MediaLogicTest {
protected:
    // The display comes up after the base fixture and goes down before it, so the two nest.
    void SetUp() override {
        MediaLogicTest::SetUp();
        lv_headless_init(1600, 1000);
    }
    void TearDown() override {
        lv_headless_deinit();
        MediaLogicTest::TearDown();
    }
    // Moves the clock to an offset from kMediaStart. media_timer_step takes its own time argument,
    // so tests pass that separately.
    void at(uint32_t ms) { host_clock_fake_set(kMediaStart + ms); }
    // Fills consecutive ids from 3293. Eight values give two identities of four words: {0x8001, 2,
    // 3, 4, 0x8009, 2, 3, 4} puts 0x8001 in 3293 and 0x8009 in 3297.
    void claim_words(std::initializer_list<uint16_t> words) {
        uint16_t id = 3293;
        for (uint16_t w : words) param_set_local(id++, w);
    }
    // The claim tick's frames: the read request's ids and the writes.
    struct claim_frames_t {
        std::vector<uint16_t> read;
        std::vector<param_write> writes;
    };
    claim_frames_t claim_frames() {
        claim_frames_t c;
        for (const sent_frame &f : sent_frames()) {
            // A later read request replaces an earlier one, while the writes below add up.
            if (f.command == 0x06) c.read = read_ids(f.payload);
            // Only the first id and value of a write frame are taken; a frame with more pairs
            // would show just its first.
            if (f.command == 0x03) c.writes.push_back({get16(&f.payload[0]), get16(&f.payload[2])});
        }
        // Without this the next call would return these frames again.
        test_captured().clear();
        return c;
    }
};

} // namespace

TEST_F(MediaStatusTest, StatusFramesSetTheStateAndPrintTheirLines) {
    // The rows run in order on one shared state, so each expects only the lines its change causes.
    // "still track 5" is silent because the row before already took track 5, and the pull-out row
    // names no device because device 2 stays. Track 7 arrives with play state 1, which prints no
    // song change.
    const struct {
        const char *what;
        bytes payload;
        const char *printed;
    } steps[] = {
        {"a drive arrives with the u-disk", media_status_bytes(2, 2, 1, 36),
         "==== usb disk plug in ====\nplay device: u-disk\n"},
        {"the same status again", media_status_bytes(2, 2, 1, 36), ""},
        {"playing track 5", media_status_bytes(2, 2, 2, 36, 5), "song change: 5\n"},
        {"still track 5", media_status_bytes(2, 2, 2, 36, 5, 0, 1), ""},
        {"active on track 6", media_status_bytes(2, 2, 3, 36, 6), "song change: 6\n"},
        {"stopped on track 7", media_status_bytes(2, 2, 1, 36, 7), ""},
        {"13 bytes change nothing", media_status_bytes(0, 6, 2) + bytes{0}, ""},
        {"a kind above the list chunk is ignored", {0x83, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, ""},
        {"the drive is pulled out", media_status_bytes(0, 2, 1), "==== usb disk pull out ====\n"},
        {"a device past the table", media_status_bytes(0, 11, 1), "play device: unknown\n"},
        {"the SPDIF input", media_status_bytes(0, 10, 2), "play device: spdif\n"},
    };
    for (const auto &s : steps) {
        media_frame(s.payload);
        EXPECT_EQ(out(), s.printed) << s.what;
    }
    EXPECT_EQ(media_status.play_device, 10);
    EXPECT_FALSE(media_status.disk_present);
    ASSERT_NE(media_timer, nullptr);
}

// The two bytes of 0x0123 and 0x0045 differ, so swapped bytes would show. The last byte, 0x28,
// must give both format 2 and repeat_one.
TEST_F(MediaStatusTest, TrackBytesAreTakenOnlyForTheUdiskAndTheRecorder) {
    media_frame(media_status_bytes(2, 2, 2, 0x0123, 0x0045, 3, 7, 0x28));
    EXPECT_EQ(media_status.total_tracks, 0x0123);
    EXPECT_EQ(media_status.current_track, 0x0045);
    EXPECT_EQ(media_status.elapsed_min, 3);
    EXPECT_EQ(media_status.elapsed_sec, 7);
    EXPECT_EQ(media_status.format, 2);
    EXPECT_TRUE(media_status.repeat_one);
    // Device 9 brings other track, time and format bytes; the total and the format of the u-disk
    // frame must survive it.
    media_frame(media_status_bytes(2, 9, 2, 9, 9, 9, 9, 0x10));
    EXPECT_EQ(media_status.total_tracks, 0x0123);
    EXPECT_EQ(media_status.format, 2);
    // Device 5 does have its time taken, so the seconds go from 7 to 2. Play state 5 sets the
    // recording flag and state 1 clears it again.
    media_frame(media_status_bytes(2, 5, 5, 0, 0, 1, 2, 0));
    EXPECT_TRUE(media_status.recording);
    EXPECT_EQ(media_status.elapsed_sec, 2);
    media_frame(media_status_bytes(2, 5, 1));
    EXPECT_FALSE(media_status.recording);
}

// Both bytes count as inverted flags: 0 means yes. Playing also needs a connection, so {6, 1, 0}
// gives neither, and a device other than 6 clears both whatever the bytes say. The last row shows
// that the flags come back.
TEST_F(MediaStatusTest, BluetoothFlagsComeFromBytesTenAndEleven) {
    const struct {
        uint8_t device, b10, b11;
        bool connected, playing;
    } cases[] = {
        {6, 0, 0, true, true},   {6, 0, 1, true, false}, {6, 1, 0, false, false},
        {2, 0, 0, false, false}, {6, 0, 0, true, true},
    };
    for (const auto &c : cases) {
        bytes p = media_status_bytes(0, c.device, 2);
        p[10] = c.b10;
        p[11] = c.b11;
        media_frame(p);
        // The casts make the message print numbers; a uint8_t would be streamed as a character.
        EXPECT_EQ(media_status.bt_connected, c.connected) << int(c.device) << int(c.b10);
        EXPECT_EQ(media_status.bt_playing, c.playing) << int(c.device) << int(c.b11);
    }
}

TEST_F(MediaStatusTest, PositionFramesCarryTheTimesAndTheFileIdBigEndian) {
    // The id has four different bytes, so any other byte order gives a different number.
    media_frame(media_position_bytes(42, 3, 19, 0x10203040));
    EXPECT_EQ(media_status.elapsed_sec, 42);
    EXPECT_EQ(media_status.total_min, 3);
    EXPECT_EQ(media_status.total_sec, 19);
    EXPECT_EQ(media_status.file_id, 0x10203040u);
}

TEST_F(MediaStatusTest, ListChunksCarryAtMostTenBytes) {
    // The second byte gives the chunk's length. Here it claims 200, but a 12-byte frame has room
    // for 10 data bytes, so the fill stops at 10.
    media_frame({0x82, 200, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(media_stream.fill, 10u);
    // An honest length of 3 takes three of the ten bytes and appends them: 10 + 3 = 13.
    media_frame({0x82, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    EXPECT_EQ(media_stream.fill, 13u);
}

TEST_F(MediaStatusTest, AnotherDeviceEndsARunningScan) {
    media_frame(media_status_bytes(2, 2, 1, 36));
    media_scan_start();
    out();
    media_frame(media_status_bytes(2, 6, 1, 36));
    // The scan's closing lines come before the new device's line, so the scan ends before the
    // change is announced. No track had arrived, hence count 0.
    EXPECT_EQ(out(), "scan finished! count: 0    err: 4\nsaving play list...\n"
                     "save play list finish!\nplay device: bluetooth\n");
    EXPECT_EQ(media_scan.last_total, -1);
}

TEST_F(MediaStatusTest, ThePlayerIsGoneFourSecondsAfterItsLastStatus) {
    media_frame(media_status_bytes(2, 2, 2, 36, 4));
    out();
    at(4000);
    // The limit is exclusive: at exactly 4000 ms the player still counts as present, and one
    // millisecond later it is gone.
    media_timer_step(kMediaStart + 4000);
    EXPECT_EQ(out(), "");
    media_timer_step(kMediaStart + 4001);
    EXPECT_EQ(out(), "play device: none\n==== usb disk pull out ====\n");
    EXPECT_EQ(media_status.play_state, 1);
    EXPECT_EQ(media_status.play_device, 0);
    EXPECT_EQ(media_status.disk_state, 0);
    EXPECT_FALSE(media_status.has_frame);
    // The loss is reported once; with has_frame cleared, later steps stay silent.
    media_timer_step(kMediaStart + 9000);
    EXPECT_EQ(out(), "");
    // A status brings it back.
    at(9000);
    // The loss reset the disk state and the device, so an ordinary status counts as a change again
    // and prints both lines.
    media_frame(media_status_bytes(2, 2, 1, 36));
    EXPECT_EQ(out(), "==== usb disk plug in ====\nplay device: u-disk\n");
}

TEST_F(MediaStatusTest, TheScanWaitsTwoSecondsAfterAUserRequest) {
    // Set directly instead of through a status frame, so the scan starts from the call below.
    media_status.disk_present = true;
    media_scan_start();
    // Drops the scan's own first request, leaving the key's request alone in the next check.
    media_requests();
    media_remote_key_send(0xA6);
    EXPECT_EQ(media_requests(), (std::vector<bytes>{{0x00, 0x00, 0xA6}}));
    // One complete record is waiting from here on. It must stay unparsed through 1999 ms and be
    // counted at 2000, which shows that the wait holds back parsing as well as sending.
    media_chunks(
        {0xAA, 0x00, 0x0B, 0x01, 0x00, 0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x07, 0x41, 0x04});
    media_timer_step(kMediaStart + 1999);
    EXPECT_TRUE(media_requests().empty());
    EXPECT_EQ(media_tracks.count, 0);
    // By then the folder request is due again; the record read right after it goes on.
    media_timer_step(kMediaStart + 2000);
    // The order matters: the folder request goes out first, then the request that follows from the
    // parsed record.
    EXPECT_EQ(media_requests(), (std::vector<bytes>{media_folder_request_bytes(0),
                                                    {0x05, 0x00, 0xD1, 0x08, 0x00, 0xD0}}));
    EXPECT_EQ(media_tracks.count, 1);
}

TEST_F(MediaStatusTest, TheClaimReadsTheIdentityWordsAndSetsTheClaimEverySecond) {
    media_page_open = true;
    // A single tick sends both frames: a read of the identity words with the claim word, and the
    // claim itself.
    media_claim_tick();
    const claim_frames_t c = claim_frames();
    EXPECT_EQ(c.read,
              (std::vector<uint16_t>{3293, 3294, 3295, 3296, 3297, 3298, 3299, 3300, 3301}));
    EXPECT_EQ(c.writes, (std::vector<param_write>{{kClaim, 1}}));
    EXPECT_EQ(media_claim_ticks, 1);
}

// The player is held when the two identities differ and the first word of each has bit 15 set.
// 0x8001 against 0x8009 qualifies; 0x0001 against 0x8009 does not, as the lower mark is missing.
// The first tick never reports a holder.
TEST_F(MediaStatusTest, AnotherClientHoldsThePlayerWhileItsIdentityDiffers) {
    media_page_open = true;
    // Marked and different from the first tick on: only the second tick counts.
    claim_words({0x8001, 2, 3, 4, 0x8009, 2, 3, 4});
    // The rows build on each other, since a line is printed only when the result changes. "still
    // differing" keeps the flag set without a line, and the unmarked rows are silent because the
    // player is already free.
    const struct {
        const char *what;
        std::initializer_list<uint16_t> words;
        bool in_use;
        const char *printed;
    } ticks[] = {
        {"the first tick", {0x8001, 2, 3, 4, 0x8009, 2, 3, 4}, false, ""},
        {"differing, both marked",
         {0x8001, 2, 3, 4, 0x8009, 2, 3, 4},
         true,
         "media: in use by another client\n"},
        {"still differing", {0x8001, 2, 3, 4, 0x8001, 2, 3, 5}, true, ""},
        {"the same again", {0x8001, 2, 3, 4, 0x8001, 2, 3, 4}, false, "media: free\n"},
        {"differing, the lower unmarked", {0x0001, 2, 3, 4, 0x8009, 2, 3, 4}, false, ""},
        {"differing, the upper unmarked", {0x8001, 2, 3, 4, 0x0009, 2, 3, 4}, false, ""},
        {"marked again",
         {0x8001, 2, 3, 4, 0x8009, 2, 3, 4},
         true,
         "media: in use by another client\n"},
        {"the lower loses its mark", {0x0001, 2, 3, 4, 0x8009, 2, 3, 4}, false, "media: free\n"},
    };
    for (const auto &t : ticks) {
        // The words go in before the tick, which judges what is held at that moment.
        claim_words(t.words);
        media_claim_tick();
        EXPECT_EQ(media_in_use, t.in_use) << t.what;
        EXPECT_EQ(out(), t.printed) << t.what;
    }
}

TEST_F(MediaStatusTest, BeingHeldAbortsTheScanWithoutItsLine) {
    media_page_open = true;
    media_status.disk_present = true;
    // Uses up the first tick, which cannot find the player held; the tick after the words change
    // can.
    media_claim_tick();
    media_scan_start();
    media_chunks(
        {0xAA, 0x00, 0x0B, 0x01, 0x00, 0x05, 0x01, 0x00, 0x00, 0x00, 0x00, 0x07, 0x41, 0x04});
    media_list_stream_parse();
    // Proves that a track was in the list, so the zero below comes from the abort.
    ASSERT_EQ(media_tracks.count, 1);
    claim_words({0x8001, 0, 0, 0, 0x8002, 0, 0, 0});
    media_claim_tick();
    // The whole output is the claim line; the usual "scan finished!" lines must be absent.
    EXPECT_EQ(out(), "media: in use by another client\n");
    EXPECT_FALSE(media_scan_running());
    EXPECT_EQ(media_tracks.count, 0);
    // No automatic scan while held.
    media_frame(media_status_bytes(2, 2, 1, 36));
    EXPECT_FALSE(media_scan_running());
}

TEST_F(MediaStatusTest, LeavingThePageReleasesTheClaimOnTheNextTick) {
    media_page_open = true;
    // Stands in for opening the page, so the release runs through the real timer callback.
    media_claim_timer = lv_timer_create(media_claim_cb, MEDIA_CLAIM_MS, nullptr);
    media_in_use = true;
    claim_frames();
    media_page_open = false;
    // One period with the page closed makes the callback write 0, send no read, drop its timer and
    // clear the held flag.
    lv_headless_run(MEDIA_CLAIM_MS);
    const claim_frames_t c = claim_frames();
    EXPECT_TRUE(c.read.empty());
    EXPECT_EQ(c.writes, (std::vector<param_write>{{kClaim, 0}}));
    EXPECT_EQ(media_claim_timer, nullptr);
    EXPECT_FALSE(media_in_use);
    // A timer still alive would write the claim word again within these three periods.
    lv_headless_run(3 * MEDIA_CLAIM_MS);
    EXPECT_TRUE(claim_frames().writes.empty());
}

TEST_F(MediaStatusTest, PanelKeysSendTheCurrentTabsRequests) {
    // Key 2 depends on the play state: on the player tab it sends 0xA0 in state 1 and 0xA1 in
    // state 2. An empty list means that the tab has no request for that key.
    const struct {
        int source, key;
        uint8_t play_state;
        std::vector<bytes> sent;
    } cases[] = {
        {MEDIA_SOURCE_PLAYER, 0, 1, {{0, 0, 0xA4}}},
        {MEDIA_SOURCE_PLAYER, 1, 1, {{0, 0, 0xA6}}},
        {MEDIA_SOURCE_PLAYER, 2, 1, {{0, 0, 0xA0}}},
        {MEDIA_SOURCE_PLAYER, 2, 2, {{0, 0, 0xA1}}},
        {MEDIA_SOURCE_BLUETOOTH, 0, 1, {{0, 0, 0xA4}}},
        {MEDIA_SOURCE_BLUETOOTH, 2, 2, {{0, 0, 0xA2}}},
        {MEDIA_SOURCE_RECORDER, 2, 1, {{0, 0, 0xE0}}},
        {MEDIA_SOURCE_RECORDER, 0, 1, {}},
        {MEDIA_SOURCE_COAX, 2, 1, {}},
        {MEDIA_SOURCE_PLAYER, 6, 1, {}},
    };
    for (const auto &c : cases) {
        media_source = c.source;
        media_status.play_state = c.play_state;
        // Cleared for each row, so the flag checked below can only come from this key. It must be
        // set exactly when something was sent.
        media_request_pending = {};
        media_panel_key(c.key);
        EXPECT_EQ(media_requests(), c.sent) << c.source << " key " << c.key;
        EXPECT_EQ(media_request_pending.pending, !c.sent.empty()) << c.source << " key " << c.key;
    }
}

TEST_F(MediaStatusTest, SourcesSendTheirModeRequests) {
    const struct {
        int source;
        bytes sent;
    } cases[] = {
        {MEDIA_SOURCE_PLAYER, {0, 0, 0xA8}},    {MEDIA_SOURCE_RECORDER, {0, 0, 0xC8}},
        {MEDIA_SOURCE_BLUETOOTH, {0, 0, 0xC7}}, {MEDIA_SOURCE_OPTICAL, {3, 0, 0xC3}},
        {MEDIA_SOURCE_COAX, {3, 0, 0xC3}}, // one digital input, taken with the optical request
    };
    for (const auto &c : cases) {
        // Each source is selected at its own time. The pending flag stays set from row to row, so
        // only since_ms shows that the new selection restarted it.
        at(uint32_t(100 * c.source));
        media_source_select(c.source);
        EXPECT_EQ(media_requests(), std::vector<bytes>{c.sent}) << c.source;
        EXPECT_EQ(media_source, c.source);
        EXPECT_TRUE(media_source_pending.pending);
        EXPECT_EQ(media_source_pending.since_ms, kMediaStart + 100 * c.source);
    }
}
