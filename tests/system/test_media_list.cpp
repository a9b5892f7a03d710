// The USB drive's list: the record reader over chunk streams, the names, and the walk of the
// drive with its requests, tables and ends.
#include "media_test_env.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The two bytes after 0xAA hold the length, high byte first, of all that follows them: 0x000B is
// 11, so the record is 3 + 11 = 14 bytes. The last byte is the low byte of the sum of all bytes
// before it: here they add up to 0x104, which leaves 0x04.
const bytes kRecordA = {0xAA, 0x00, 0x0B, 0x01, 0x00, 0x05, 0x01,
                        0x00, 0x00, 0x00, 0x00, 0x07, 0x41, 0x04};

// Flag 0x01 marks a file and 0x40 the last entry of a listing, so a last file carries 0x41. The
// token matters to the walk: the request for the next entry sends it back.
bytes file_record(const std::string &name, uint32_t id, bool last = false, uint16_t token = 1) {
    return media_record(1, token, uint8_t(0x01 | (last ? 0x40 : 0)), id, media_text(name));
}

// Without flag 0x01 the entry is a folder, and id is what the walk later sends to ask for that
// folder's own listing.
bytes folder_record(const std::string &name, uint32_t id, bool last = false, uint16_t token = 1) {
    return media_record(1, token, last ? 0x40 : 0, id, media_text(name));
}

// The reply for a folder with nothing in it: kind 2, the last flag, no name, and the id of the
// folder itself.
bytes empty_listing(uint32_t id) {
    return media_record(2, 0, 0x40, id, {});
}

bytes cat(std::initializer_list<bytes> parts) {
    bytes out;
    for (const bytes &p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The names of every record the reader takes from stream, and what it leaves.
struct taken_t {
    std::vector<std::string> names;
    size_t left;
};

taken_t take_all(const bytes &stream) {
    // The braces zero the stream, so fill starts at 0. The copy is not bounded here: a case must
    // stay smaller than the stream's buffer.
    media_stream_t s{};
    std::memcpy(s.bytes, stream.data(), stream.size());
    s.fill = stream.size();
    taken_t t{{}, 0};
    media_list_record_t r;
    while (media_list_record_take(s, r)) t.names.emplace_back(r.name);
    t.left = s.fill;
    return t;
}

std::string decoded(const bytes &record) {
    char out[MEDIA_NAME_DECODED];
    media_name_decode(record.data(), record.size(), out);
    return out;
}

// Flag 0x80 in 0x81 makes the decoder read the name as 16-bit units instead of single bytes.
std::string utf16_name(std::initializer_list<uint16_t> units) {
    return decoded(media_record(1, 1, 0x81, 1, media_utf16(units)));
}

} // namespace

TEST(MediaListReader, TakesRecordsAndSkipsWhatCannotBeOne) {
    bytes bad_sum = file_record("bad", 9);
    // The sum is the last byte of a record, so this flip spoils the sum alone and leaves header
    // and length believable.
    bad_sum.back() ^= 0xFF;
    // B stands behind other data in several cases: finding it proves that the reader picked up
    // again at the right byte.
    const bytes b = file_record("B", 8);
    const struct {
        const char *what;
        bytes stream;
        std::vector<std::string> names;
        // Bytes that stay in the stream. A record that may still be completed must be kept whole,
        // so the 9 bytes of a cut record give 9; bytes that cannot start a record are dropped and
        // give 0. The length limit shows in two cases: 243 name bytes + 13 others = 256 is read,
        // but a header claiming 0x0100 + 3 = 259 is refused at once, without waiting for the rest.
        size_t left;
    } cases[] = {
        {"a file record", kRecordA, {"A"}, 0},
        {"bytes before a start", cat({{0x01, 0x02, 0x80}, kRecordA}), {"A"}, 0},
        {"a record of 12 bytes is taken and skipped",
         cat({{0xAA, 0x00, 0x09, 0x01, 0, 0, 1, 0, 0, 0, 0, 0xB5}, kRecordA}),
         {"A"},
         0},
        {"a bad sum loses one byte", cat({bad_sum, b}), {"B"}, 0},
        {"a false header of 65 538 bytes", cat({{0xAA, 0xFF, 0xFF}, kRecordA}), {"A"}, 0},
        {"a false header of 259 bytes", cat({{0xAA, 0x01, 0x00}, kRecordA}), {"A"}, 0},
        {"a record of 256 bytes is read",
         file_record(std::string(243, 'n'), 1),
         {std::string(126, 'n')},
         0},
        {"a record cut short waits", bytes(kRecordA.begin(), kRecordA.begin() + 9), {}, 9},
        {"three bytes of a start wait", {0xAA, 0x00, 0x0B}, {}, 3},
        {"records back to back", cat({kRecordA, b, kRecordA}), {"A", "B", "A"}, 0},
        {"a record behind a cut one is waited for",
         cat({kRecordA, bytes(b.begin(), b.begin() + 5)}),
         {"A"},
         5},
    };
    for (const auto &c : cases) {
        const taken_t t = take_all(c.stream);
        EXPECT_EQ(t.names, c.names) << c.what;
        EXPECT_EQ(t.left, c.left) << c.what;
    }
}

TEST(MediaListReader, DecodesEightBitAndUtf16Names) {
    const struct {
        const char *what;
        // Both strings are built while the table is filled, so the decoder has already run on each
        // record before the loop compares anything.
        std::string got, want;
    } cases[] = {
        {"8-bit up to its NUL", decoded(file_record(std::string("AB\0C", 4), 1)), "AB"},
        {"8-bit bytes as they are", decoded(file_record("\xE9t\xE9", 1)), "\xE9t\xE9"},
        {"8-bit cut at 126 bytes", decoded(file_record(std::string(200, 'x'), 1)),
         std::string(126, 'x')},
        {"UTF-16 of one, two and three bytes", utf16_name({'A', 0xE9, 0x20AC}),
         "A\xC3\xA9\xE2\x82\xAC"},
        {"a surrogate pair stays two units", utf16_name({'x', 0xD83C, 0xDFB5}),
         "x\xED\xA0\xBC\xED\xBE\xB5"},
        {"a lone surrogate and a non-character", utf16_name({0xDC00, 0xFFFF}),
         "\xED\xB0\x80\xEF\xBF\xBF"},
        {"a zero unit ends the name", utf16_name({'a', 0, 'b'}), "a"},
        {"a name of one byte is empty", decoded(media_record(1, 1, 0x81, 1, {'a'})), ""},
        {"UTF-16 stops past 123 bytes",
         utf16_name({0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC,
                     0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC,
                     0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC,
                     0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC,
                     0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC,
                     0x20AC, 0x20AC, 0x20AC, 0x20AC, 0x20AC}),
         [] {
             // Each unit 0x20AC becomes three bytes. After 41 units the output holds 123 bytes,
             // which is not yet past the limit, so one more is written: 42 * 3 = 126 bytes, and
             // the units after it are dropped.
             std::string s;
             for (int i = 0; i < 42; i++) s += "\xE2\x82\xAC";
             return s;
         }()},
    };
    for (const auto &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(MediaListReader, StoredNamesAreCutBeforeACharacterThatDoesNotFit) {
    const struct {
        // The stored name holds at most 63 bytes before its NUL, and a character is kept whole or
        // not at all: 62 + 2 bytes would make 64, so the two-byte character goes, while 60 + 3 =
        // 63 just fits and only the "yy" behind it is lost.
        std::string in, want;
    } cases[] = {
        {std::string(126, 'x'), std::string(63, 'x')},
        {std::string(62, 'x') + "\xC3\xA9", std::string(62, 'x')},
        {std::string(61, 'x') + "\xE2\x82\xAC", std::string(61, 'x')},
        {std::string(60, 'x') + "\xE2\x82\xAC" + "yy", std::string(60, 'x') + "\xE2\x82\xAC"},
        {"short", "short"},
    };
    for (const auto &c : cases) {
        char stored[MEDIA_NAME_SIZE];
        // The filler is not zero, so a copy that forgot its NUL would show up as extra characters
        // in the comparison.
        std::memset(stored, 0x55, sizeof stored);
        media_name_copy(stored, c.in.c_str());
        EXPECT_EQ(std::string(stored), c.want);
    }
}

class MediaScanTest : public MediaLogicTest {
protected:
    void SetUp() override {
        MediaLogicTest::SetUp();
        // A drive that announces 100 tracks gives the short listings below room: a scan ends with
        // an error as soon as it counts more files than announced, so tests about that limit set a
        // smaller total.
        media_status.disk_present = true;
        media_status.total_tracks = 100;
    }
    // A record through list chunks, read at the next timer step.
    void feed(const bytes &record) {
        // Chunks only collect in the stream; the parse that follows takes the records out. Without
        // it nothing would reach the walk.
        media_chunks(record);
        media_list_stream_parse();
    }
    std::vector<std::string> folder_names() {
        std::vector<std::string> names;
        // Each entry reads "name:count", so one comparison covers the order of the folders, their
        // names and how many tracks each one got.
        for (int i = 0; i < media_folders.count; i++)
            names.push_back(std::string(media_folders[i].name) + ":" +
                            std::to_string(media_folders[i].track_count));
        return names;
    }
    std::vector<std::string> track_names() {
        std::vector<std::string> names;
        for (int i = 0; i < media_tracks.count; i++) names.emplace_back(media_tracks[i].name);
        return names;
    }
};

TEST_F(MediaScanTest, AFileThatIsNotLastIsFollowedByTheContinueRequest) {
    media_scan_start();
    // Folder id 0 asks for the root of the drive. Reading the requests also empties their list, so
    // each later check sees only what was sent since the one before.
    EXPECT_EQ(media_requests(), std::vector<bytes>{media_folder_request_bytes(0)});
    feed(kRecordA);
    // The record's token 0x0005 comes back low byte first, as 05 00, in front of the fixed rest of
    // the continue request.
    EXPECT_EQ(media_requests(), (std::vector<bytes>{{0x05, 0x00, 0xD1, 0x08, 0x00, 0xD0}}));
    ASSERT_EQ(media_tracks.count, 1);
    EXPECT_STREQ(media_tracks[0].name, "A");
    EXPECT_EQ(media_tracks[0].file_id, 7u);
    EXPECT_EQ(folder_names(), std::vector<std::string>{"ROOT:1"});
}

TEST_F(MediaScanTest, TheWalkListsAFolderThenItsSubFoldersAndEnds) {
    media_scan_start();
    media_requests();
    // ROOT: folder F, a file, folder G (last): the file belongs to ROOT.
    feed(folder_record("F", 0x0101, false, 1));
    feed(file_record("x.mp3", 11, false, 2));
    // G closes the root listing, so no third continue follows. The walk turns to the first
    // sub-folder found, F, and G waits its turn.
    feed(folder_record("G", 0x0102, true, 3));
    EXPECT_EQ(media_requests(), (std::vector<bytes>{{1, 0, 0xD1, 8, 0, 0xD0},
                                                    {2, 0, 0xD1, 8, 0, 0xD0},
                                                    media_folder_request_bytes(0x0101)}));
    // F is empty: 100 ms later the walk goes on to G, F gets no folder record.
    feed(empty_listing(0x0101));
    // The delay is checked on both sides: nothing may be sent at 99 ms, and the request for G must
    // go at 100 ms.
    media_scan_supervise(kMediaStart + 99);
    EXPECT_TRUE(media_requests().empty());
    media_scan_supervise(kMediaStart + 100);
    EXPECT_EQ(media_requests(), std::vector<bytes>{media_folder_request_bytes(0x0102)});
    // G: a "._" file (counted, not listed) and the last file.
    feed(file_record("._b.mp3", 12, false, 1));
    feed(file_record("b.mp3", 13, true, 2));
    // Three files are counted, x.mp3, ._b.mp3 and b.mp3, though only two are listed. The count is
    // what gets compared with the announced total, so skipped files belong in it.
    EXPECT_EQ(out(), "scan finished! count: 3    err: 0\nsaving play list...\n"
                     "save play list finish!\n");
    EXPECT_FALSE(media_scan_running());
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"ROOT:1", "G:1"}));
    EXPECT_EQ(track_names(), (std::vector<std::string>{"x.mp3", "b.mp3"}));
    // This is the total the drive announced, not the 3 files counted.
    EXPECT_EQ(media_scan.last_total, 100);
    EXPECT_FALSE(media_scan.list_kept);
}

TEST_F(MediaScanTest, AFolderWithFilesAfterItsSubFoldersGetsItsOwnRecord) {
    media_scan_start();
    feed(folder_record("Sub", 0x0201, false, 1));
    // The file comes after Sub in the same listing, yet it must be booked on ROOT, and ROOT's
    // record must stand before Sub's.
    feed(file_record("late.mp3", 21, true, 2));
    // The last entry was a file: the walk goes down into Sub.
    feed(file_record("in-sub.mp3", 22, true, 1));
    EXPECT_EQ(folder_names(), (std::vector<std::string>{"ROOT:1", "Sub:1"}));
    EXPECT_EQ(track_names(), (std::vector<std::string>{"late.mp3", "in-sub.mp3"}));
}

TEST_F(MediaScanTest, AnUnansweredRequestIsSentAgainEveryTwoSecondsTenTimes) {
    media_scan_start();
    media_requests();
    uint32_t now = kMediaStart;
    int resent = 0;
    // The 60 s bound only keeps the test from hanging if the scan never ends; the exact end time
    // is checked below.
    while (media_scan_running() && now < kMediaStart + 60000) {
        now += 20;
        // The clock and the argument move together, so code that reads either one sees the same
        // time.
        host_clock_fake_set(now);
        media_scan_supervise(now);
        resent += int(media_requests().size());
    }
    EXPECT_EQ(resent, 10);
    // The ten repeats go out at 2 000, 4 000 and so on up to 20 000 ms. The scan gives up on the
    // next 20 ms step after the last one, at 20 020.
    EXPECT_EQ(now, kMediaStart + 10 * 2000 + 20);
    // The first line of the output is exactly 34 characters long with its newline; what is printed
    // after it is left open here.
    EXPECT_EQ(out().substr(0, 34), "scan finished! count: 0    err: 2\n");
    EXPECT_TRUE(media_scan.list_kept);
}

TEST_F(MediaScanTest, AContinueIsSentAgainWithTheLastToken) {
    media_scan_start();
    feed(file_record("a", 1, false, 0x1234));
    // This drops the continue already sent for the file, so the next check sees only its repeat.
    media_requests();
    media_scan_supervise(kMediaStart + 2000);
    EXPECT_EQ(media_requests(), (std::vector<bytes>{{0x34, 0x12, 0xD1, 0x08, 0x00, 0xD0}}));
}

TEST_F(MediaScanTest, MoreFilesThanAnnouncedEndTheScanTwiceBeforeTheListIsKept) {
    media_status.total_tracks = 1;
    for (int pass = 0; pass < 2; pass++) {
        media_scan_start();
        feed(file_record("a", 1, false, 1));
        // The second file takes the count to 2 with only 1 announced, which ends the scan at once
        // with err 1, although this record is not marked last.
        feed(file_record("b", 2, false, 2));
        // Taking the output in every pass also empties it, so the second pass compares its own
        // first line and not the one before.
        EXPECT_EQ(out().substr(0, 34), "scan finished! count: 2    err: 1\n");
    }
    EXPECT_TRUE(media_scan.count_exceeded);
    EXPECT_TRUE(media_scan.list_kept);
    EXPECT_EQ(media_scan.last_total, 1);
}

TEST_F(MediaScanTest, RemovingTheDriveDuringAScanEndsItAndEmptiesTheList) {
    media_scan_start();
    feed(file_record("a", 1, false, 1));
    // Discards what the scan has printed so far, so the next check covers only the removal.
    out();
    media_usb_removed();
    // The order matters: the running scan is closed first, still reporting its one file, and only
    // then are the tables found empty.
    EXPECT_EQ(out(), "==== usb disk pull out ====\nscan finished! count: 1    err: 1\n"
                     "saving play list...\nsave play list finish!\n");
    EXPECT_EQ(media_tracks.count, 0);
    EXPECT_EQ(media_folders.count, 0);
    EXPECT_FALSE(media_status.disk_present);
    EXPECT_TRUE(media_status.auto_scan_done);
    EXPECT_EQ(media_scan.last_total, -1);
}

TEST_F(MediaScanTest, AFalseHeaderDoesNotStopTheRecordsBehindIt) {
    media_scan_start();
    // A header claiming 1 003 bytes: the stream must not wait for them.
    media_chunks({0xAA, 0x03, 0xE8});
    // 3 + 1 000 bytes is over the 256 a record may have, so the header is dropped as soon as it is
    // seen. Every record here is 13 + 4 = 17 bytes long and must be taken in its own step.
    for (int i = 0; i < 60; i++)
        feed(file_record(std::to_string(1000 + i), uint32_t(100 + i), false, uint16_t(i + 1)));
    EXPECT_EQ(media_tracks.count, 60);
    EXPECT_EQ(media_stream.fill, 0u);
}

TEST_F(MediaScanTest, AStartAndARemovalEmptyTheStream) {
    const bytes junk(1000, 0x11);
    ASSERT_TRUE(media_stream_append(junk.data(), junk.size()));
    // A chunk that does not fit is dropped.
    media_chunks(bytes(30, 0x22));
    // Of the 30 bytes 20 went in: 1 000 + 20 = 1 020. Even 5 more do not fit, as the next check
    // shows.
    EXPECT_EQ(media_stream.fill, 1020u);
    media_chunks(bytes(5, 0x22));
    EXPECT_EQ(media_stream.fill, 1020u);
    media_scan_start();
    EXPECT_EQ(media_stream.fill, 0u);
    ASSERT_TRUE(media_stream_append(junk.data(), junk.size()));
    media_usb_removed();
    EXPECT_EQ(media_stream.fill, 0u);
}

TEST_F(MediaScanTest, LongNamesAreStoredCut) {
    media_scan_start();
    // The name is cut twice: decoding keeps 126 of the 200 bytes, and storing keeps 63 of those.
    feed(file_record(std::string(200, 'n'), 5, false, 1));
    ASSERT_EQ(media_tracks.count, 1);
    EXPECT_EQ(std::string(media_tracks[0].name), std::string(63, 'n'));
}

TEST_F(MediaScanTest, RecordsWithoutAScanOrOfKindZeroAreIgnored) {
    feed(kRecordA);
    EXPECT_TRUE(media_requests().empty());
    media_scan_start();
    media_requests();
    // Here a scan is running and the record has a token and a name, so its kind 0 is the only
    // thing that can make it ignored.
    feed(media_record(0, 5, 0x01, 7, media_text("A")));
    EXPECT_TRUE(media_requests().empty());
    EXPECT_EQ(media_tracks.count, 0);
}

TEST_F(MediaScanTest, TheNodeTableStopsAtItsCap) {
    const uint8_t id[4] = {0, 0, 0, 1};
    // The same id and name are added every time: the table does not look for duplicates, and each
    // call returns the index of its new node. Once full it answers -1 and grows no further.
    for (int i = 0; i < MEDIA_NODES_MAX; i++) ASSERT_EQ(media_file_add(id, "n", -1), i);
    EXPECT_EQ(media_file_add(id, "n", -1), -1);
    EXPECT_EQ(media_scan_nodes.capacity, MEDIA_NODES_MAX);
}
