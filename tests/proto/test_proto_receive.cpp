#include "proto/proto_receive.h"

#include "receive_test_env.h"

#include <algorithm>
#include <random>
#include <string>

namespace {

// What the test's handlers, hooks and subscribers saw, in order.
std::vector<std::string> events;

std::string format(const char *fmt, int a, int b = 0, int c = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

std::string text_of(const uint8_t *p, int len) {
    return std::string(reinterpret_cast<const char *>(p), (size_t)len);
}

void record_handler(uint8_t command, const uint8_t *payload, int len) {
    char head[16];
    std::snprintf(head, sizeof head, "h%02x:", command);
    events.push_back(std::string(head).append(text_of(payload, len)));
}

void record_param(uint16_t id, uint16_t value, void *) {
    events.push_back(format("n%d=%d", id, value));
}

bytes text(const std::string &s) {
    return bytes(s.begin(), s.end());
}

class Receiver : public ReceiverTest {
protected:
    void SetUp() override {
        ReceiverTest::SetUp();
        events.clear();
    }
};

} // namespace

TEST_F(Receiver, FramingStepsOverBadFramesAndStopsAtGarbage) {
    const bytes one = test_frame(0x39, text("1")), two = test_frame(0x39, text("2")),
                three = test_frame(0x39, text("3"));
    bytes bad_crc = two;
    bad_crc.back() ^= 1;
    bytes crc_low_first = two;
    std::swap(crc_low_first[crc_low_first.size() - 2], crc_low_first.back());
    // Length byte 2 with a correct CRC: command byte and payload would overlap the CRC.
    bytes short_len = {0x80, 0x02};
    put16(short_len, proto_crc16(short_len.data(), 2));
    const bytes zero_len = {0x80, 0x00};
    struct Case {
        const char *what;
        bytes datagram;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"a bad CRC between two frames", one + bad_crc + three, {"h39:1", "h39:3"}},
        {"CRC low byte first", crc_low_first + three, {"h39:3"}},
        {"last frame cut short", one + bytes(two.begin(), two.end() - 1), {"h39:1"}},
        {"a stray byte ends the datagram", one + bytes{0x00} + two, {"h39:1"}},
        {"length byte below 3", short_len + one, {"h39:1"}},
        {"length byte 0", zero_len + one, {"h39:1"}},
        {"fewer than 5 bytes left", one + bytes{0x80, 0x03, 0x39, 0x00}, {"h39:1"}},
        {"a length running past the end", bytes{0x80, 0xFF, 0x39, 0, 0, 0}, {}},
        {"empty", {}, {}},
    };
    proto_handler_register(0x39, record_handler);
    proto_handler_register(short_len[2], record_handler);
    for (const Case &c : cases) {
        events.clear();
        test_receive(c.datagram);
        EXPECT_EQ(events, c.seen) << c.what;
    }
    EXPECT_TRUE(test_captured().empty());
}

TEST_F(Receiver, ConsoleValuesAreAnnouncedOnlyAfterTheReadBack) {
    param_subscribe(76, record_param, nullptr);
    param_subscribe(77, record_param, nullptr);
    // An id without storage is skipped, the rest of the frame still counts; a partial pair at
    // the end is ignored.
    test_receive(test_frame(0x03, test_pairs({{76, 900}, {6200, 1}, {77, 5}}) + bytes{0, 77}));
    EXPECT_EQ(param_get(76), 900);
    EXPECT_EQ(param_get(77), 5);
    EXPECT_TRUE(events.empty());

    link_read_done = 1;
    test_receive(test_frame(0x03, test_pairs({{76, 900}, {77, 6}})));
    EXPECT_EQ(events, (std::vector<std::string>{"n77=6"}));
    EXPECT_TRUE(test_captured().empty()) << "command 3 is not acknowledged";
}

TEST_F(Receiver, ConsoleChangesAreAnnouncedAtOnceAndEchoed) {
    param_subscribe(76, record_param, nullptr);
    proto_handler_register(0x25, record_handler);
    const bytes payload = test_pairs({{76, 700}});
    test_receive(test_frame(0x25, payload));
    EXPECT_EQ(param_get(76), 700);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].substr(0, 4), "h25:") << "handlers come before the store";
    EXPECT_EQ(events[1], "n76=700");
    EXPECT_EQ(sent_frames(), (std::vector<sent_frame>{{0x25, payload}}));
}

TEST_F(Receiver, OnlyPayloadsThatFitAFrameAreEchoed) {
    struct Case {
        int pairs, extra;
        bool echoed;
    };
    const Case cases[] = {{62, 2, true}, {63, 0, false}, {0, 0, true}};
    for (const Case &c : cases) {
        test_captured().clear();
        bytes payload;
        for (int i = 0; i < c.pairs; i++)
            payload = payload + test_pairs({{(uint16_t)(100 + i), 3}});
        payload.resize(payload.size() + c.extra, 0xEE);
        test_receive(test_frame(0x25, payload));
        EXPECT_EQ(sent_frames().size(), c.echoed ? 1u : 0u) << payload.size();
        if (c.echoed) {
            EXPECT_EQ(sent_frames()[0].payload, payload);
        }
        if (c.pairs) {
            EXPECT_EQ(param_get((uint16_t)(100 + c.pairs - 1)), 3) << payload.size();
        }
    }
}

TEST_F(Receiver, ReadRepliesRetireOnlyTheRequestTheyAnswer) {
    auto consecutive = [](uint16_t first, int n) {
        bytes p;
        for (int i = 0; i < n; i++) p = p + test_pairs({{(uint16_t)(first + i), 1}});
        return p;
    };
    struct Case {
        const char *what;
        bytes reply;
        std::vector<uint16_t> left; // first ids of the outstanding requests afterwards
    };
    const Case cases[] = {
        {"one-pair read of id 0", test_pairs({{0, 1}}), {0, 60, 5, 120}},
        {"the 60 ids of request 0", consecutive(0, 60), {120, 60, 5}},
        {"second id not first + 1", test_pairs({{60, 1}, {62, 1}}), {0, 60, 5, 120}},
        {"a partial consecutive reply", consecutive(60, 2), {0, 120, 5}},
        {"one pair for a one-id request", test_pairs({{5, 1}}), {0, 60, 120}},
        {"consecutive ids for a one-id request", consecutive(5, 2), {0, 60, 5, 120}},
        {"no request starts there", consecutive(61, 59), {0, 60, 5, 120}},
    };
    for (const Case &c : cases) {
        param_readback = {};
        for (auto [first, count] : {std::pair{0, 60}, {60, 60}, {5, 1}, {120, 60}})
            param_readback.requests[param_readback.count++] = {(uint16_t)first, (uint8_t)count, 0,
                                                               0, 0};
        test_receive(test_frame(0x06, c.reply));
        std::vector<uint16_t> left;
        for (int i = 0; i < param_readback.count; i++)
            left.push_back(param_readback.requests[i].first);
        EXPECT_EQ(left, c.left) << c.what;
    }
}

TEST_F(Receiver, ReadRepliesClearTheMatchingPollThrottle) {
    param_poll_pending[0] = {1, 3, 0};
    param_poll_pending[1] = {1, 2, 0};
    // Two bytes are enough: the reply's first id.
    test_receive(test_frame(0x06, {0x00, 0x03}));
    EXPECT_EQ(param_poll_pending[0].pending, 0);
    EXPECT_EQ(param_poll_pending[1].pending, 1);
    test_receive(test_frame(0x06, test_pairs({{2, 0x8080}, {15, 0x8080}})));
    EXPECT_EQ(param_poll_pending[1].pending, 0);
}

TEST_F(Receiver, ReadRepliesFeedCapabilitiesAndLockBeforeTheStore) {
    proto_hooks.dyn_caps_param_in = [](uint16_t id, uint16_t value) {
        events.push_back(format("caps%d=%d was %d", id, value, param_get(id)));
    };
    proto_hooks.lock_state_apply = [](uint16_t value) {
        events.push_back(format("lock=%d", value));
    };
    param_subscribe(53, record_param, nullptr);
    link_read_done = 1;
    test_receive(test_frame(0x06, test_pairs({{53, 9}, {3302, 1}})));
    EXPECT_EQ(events, (std::vector<std::string>{"caps53=9 was 32896", "n53=9", "caps3302=1 was 0",
                                                "lock=1"}));
}

TEST_F(Receiver, SceneChangesAndSceneCallsStartTheReReadAgain) {
    struct Case {
        const char *what;
        bytes frame;
        int read_done;
        bool restarts;
    };
    const Case cases[] = {
        {"scene word, unchanged value", test_frame(0x25, test_pairs({{3007, 0}})), 1, true},
        {"scene word during the read-back", test_frame(0x25, test_pairs({{3007, 4}})), 0, false},
        {"another word", test_frame(0x25, test_pairs({{3006, 4}})), 1, false},
        {"scene call result", test_frame(0x01, {3}), 1, true},
    };
    for (const Case &c : cases) {
        receive_state_reset();
        link_read_done = c.read_done;
        param_readback.next_id = 3630;
        param_readback.count = 2;
        test_receive(c.frame);
        EXPECT_EQ(param_readback.next_id, c.restarts ? 0 : 3630) << c.what;
        EXPECT_EQ(param_readback.count, c.restarts ? 0 : 2) << c.what;
        EXPECT_EQ(link_reread_pending, c.restarts) << c.what;
        EXPECT_EQ(link_names_reload, c.restarts) << c.what;
        EXPECT_EQ(model_name_requests.count, c.restarts ? 60 : 0) << c.what;
    }
}

TEST_F(Receiver, HandlersOfASceneCallRunAfterTheRestart) {
    proto_handler_register(0x01, [](uint8_t, const uint8_t *, int) {
        events.push_back(format("reread %d", link_reread_pending));
    });
    test_receive(test_frame(0x01, {3}));
    EXPECT_EQ(events, (std::vector<std::string>{"reread 1"}));
}

TEST_F(Receiver, SceneNamesFillTheCache) {
    proto_handler_register(0x04, record_handler);
    proto_block_requests_reset(&model_scene_name_requests, 16);
    test_receive(test_frame(0x04, bytes{1} + text("Intro") + bytes{0, 0}) +
                 test_frame(0x04, bytes{16}) + test_frame(0x04, bytes{0} + text("zero")) +
                 test_frame(0x04, bytes{17} + text("high")) + test_frame(0x04, {}));
    EXPECT_EQ(text_of(scene_name_cache[0].text, scene_name_cache[0].len), "Intro");
    EXPECT_EQ(scene_name_cache[15].len, 0);
    EXPECT_TRUE(model_scene_name_requests.answered[0]);
    EXPECT_TRUE(model_scene_name_requests.answered[15]);
    EXPECT_EQ(
        std::count(model_scene_name_requests.answered, model_scene_name_requests.answered + 16, 1),
        2);
    EXPECT_EQ(events.size(), 5u) << "every scene-name frame reaches the handlers";
}

TEST_F(Receiver, ConsoleNamesAreStoredAndAChangeMarksThePage) {
    proto_handler_register(0x2E, [](uint8_t, const uint8_t *, int) {
        events.push_back(format("name5 %d", model_names[5].len));
    });
    proto_block_requests_reset(&model_name_requests, 60);
    test_receive(test_frame(0x2E, bytes{5} + text("Kick") + bytes{0, 0}));
    EXPECT_EQ(text_of(model_names[5].text, model_names[5].len), "Kick");
    EXPECT_TRUE(model_name_requests.answered[5]);
    EXPECT_EQ(events, (std::vector<std::string>{"name5 4"})) << "handlers see the stored name";
    EXPECT_EQ(model_names_dirty_ms, 0u) << "during the read-back a name is no change to show";

    struct Case {
        const char *what;
        int reload;
        bytes payload;
        bool dirty;
    };
    const Case cases[] = {
        {"same name", 0, bytes{5} + text("Kick"), false},
        {"other bytes", 0, bytes{5} + text("Kics"), true},
        {"shorter", 0, bytes{5} + text("Kic"), true},
        {"during a reload", 1, bytes{5} + text("Snare"), false},
        {"index 64", 0, bytes{64} + text("x"), false},
    };
    link_read_done = 1;
    for (const Case &c : cases) {
        model_names_dirty_ms = 0;
        link_names_reload = c.reload;
        test_receive(test_frame(0x2E, c.payload));
        EXPECT_EQ(model_names_dirty_ms, c.dirty ? (100000u | 1) : 0u) << c.what;
    }
    EXPECT_EQ(text_of(model_names[5].text, model_names[5].len), "Snare");
    EXPECT_EQ(events.size(), 6u) << "index 64 still reaches the handlers";
}

TEST_F(Receiver, MediaAndPanelFramesGoToTheirConsumersFirst) {
    proto_hooks.media_status_frame = [](const uint8_t *payload, int len) {
        events.push_back(std::string("media:").append(text_of(payload, len)));
    };
    proto_hooks.panel_frame = [](const uint8_t *frame, int len) {
        events.push_back(format("panel %d %d", len, frame[0]));
    };
    proto_handler_register(0x71, record_handler);
    proto_handler_register(0x60, record_handler);
    test_receive(test_frame(0x71, text("status")) + test_frame(0x60, text("ctrl")));
    EXPECT_EQ(events,
              (std::vector<std::string>{"media:status", "h71:status", "panel 9 128", "h60:ctrl"}));
}

TEST_F(Receiver, SubscriptionAcknowledgement) {
    struct Case {
        const char *what;
        int state;
        bytes payload;
        int after;
    };
    const Case cases[] = {
        {"acknowledged", PROTO_SUBSCRIBE_SENT, {1, 0, 1, 0, 0, 3}, PROTO_SUBSCRIBE_ACKED},
        {"five bytes", PROTO_SUBSCRIBE_SENT, {1, 0, 1, 0, 0}, PROTO_SUBSCRIBE_SENT},
        {"first byte not 1", PROTO_SUBSCRIBE_SENT, {0, 0, 1, 0, 0, 3}, PROTO_SUBSCRIBE_SENT},
        {"nothing sent", PROTO_SUBSCRIBE_NONE, {1, 0, 1, 0, 0, 3}, PROTO_SUBSCRIBE_NONE},
        {"given up", PROTO_SUBSCRIBE_POLLING, {1, 0, 1, 0, 0, 3}, PROTO_SUBSCRIBE_POLLING},
    };
    proto_handler_register(0xA9, [](uint8_t, const uint8_t *, int) {
        events.push_back(format("state %d", proto_subscribe_state));
    });
    for (const Case &c : cases) {
        events.clear();
        proto_subscribe_state = c.state;
        test_receive(test_frame(0xA9, c.payload));
        EXPECT_EQ(proto_subscribe_state, c.after) << c.what;
        EXPECT_EQ(events, (std::vector<std::string>{format("state %d", c.state)}))
            << c.what << ": handlers come first";
    }
}

namespace {

void late_handler(uint8_t command, const uint8_t *payload, int len) {
    record_handler(command, payload, len);
    events.back().insert(0, "new ");
}

// Switches the page as a page's handler would: the old page's handlers go, the new page's come.
void switching_handler(uint8_t command, const uint8_t *payload, int len) {
    record_handler(command, payload, len);
    param_subscribers_clear();
    proto_handler_register(0x39, late_handler);
    proto_handler_register(0x25, late_handler);
}

} // namespace

TEST_F(Receiver, APageSwitchInAHandlerEndsTheOfferOfThatFrame) {
    proto_handler_register(0x39, switching_handler);
    proto_handler_register(0x39, record_handler);
    test_receive(test_frame(0x39, text("a")) + test_frame(0x39, text("b")));
    EXPECT_EQ(events, (std::vector<std::string>{"h39:a", "new h39:b"}));

    // A console change whose handler switched the page is still stored and echoed.
    events.clear();
    test_captured().clear();
    param_subscribers_clear();
    proto_handler_register(0x25, switching_handler);
    proto_handler_register(0x25, record_handler);
    test_receive(test_frame(0x25, test_pairs({{90, 4}})));
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(param_get(90), 4);
    EXPECT_EQ(sent_frames().size(), 1u);
}

TEST_F(Receiver, RandomAndMutatedDatagramsStayInBounds) {
    // One valid frame of every command the console sends, with payloads of typical shapes.
    const std::vector<bytes> frames = {
        test_frame(0x01, {2}),
        test_frame(0x03, test_pairs({{76, 1}, {8192, 2}, {14391, 3}})),
        test_frame(0x04, bytes{3} + text("Scene three")),
        test_frame(0x06, test_pairs({{0, 1}, {1, 2}, {2, 3}, {3302, 1}})),
        test_frame(0x06, test_pairs({{60, 1}})),
        test_frame(0x10, bytes{4} + text("Renamed")),
        test_frame(0x11, {5}),
        test_frame(0x25, test_pairs({{3007, 1}, {100, 2}})),
        test_frame(0x2E, bytes{63} + text("Name")),
        test_frame(0x39, text("DEVNAME=desk\nFW_VER=1.2")),
        test_frame(0x3A, text("CMD=SCENEKEYLOCK\nRESULT=OK")),
        test_frame(0x46, bytes(31, 0x40)),
        test_frame(0x5A, bytes(20, 0x11)),
        test_frame(0x60, test_pairs({{2, 1000}, {34, 1}})),
        test_frame(0x71, bytes(12, 0x01)),
        test_frame(0xA9, {1, 0, 1, 0, 0, 3}),
        test_frame(0xA1, bytes(34, 0x22)),
    };
    std::mt19937 rng(20240613);
    auto pick = [&](size_t n) {
        return (size_t)std::uniform_int_distribution<size_t>(0, n - 1)(rng);
    };
    // Handlers check that what they are given lies inside the datagram; one of them switches
    // pages, as page handlers do.
    static const uint8_t *lo, *hi;
    static int calls;
    static proto_handler_fn_t checker = [](uint8_t, const uint8_t *payload, int len) {
        ASSERT_GE(len, 0);
        ASSERT_TRUE(payload >= lo && payload + len <= hi);
        calls++;
    };
    static proto_handler_fn_t switcher = [](uint8_t command, const uint8_t *payload, int len) {
        checker(command, payload, len);
        param_subscribers_clear();
        for (int c : {0x01, 0x04, 0x10, 0x25, 0x2E, 0x39, 0x46, 0x60, 0x71, 0xA9, 0xA1})
            proto_handler_register((uint8_t)c, c == 0x39 ? switcher : checker);
    };
    switcher(0x39, nullptr, 0);
    proto_hooks.media_status_frame = [](const uint8_t *payload, int len) {
        checker(0, payload, len);
    };
    proto_hooks.panel_frame = [](const uint8_t *frame, int len) { checker(0, frame, len); };
    lo = hi = nullptr;
    calls = 0;

    for (int round = 0; round < 30000; round++) {
        bytes d;
        for (size_t k = 1 + pick(4); k > 0; k--) d = d + frames[pick(frames.size())];
        switch (pick(6)) {
        case 0: break;
        case 1: d[pick(d.size())] ^= (uint8_t)(1 + pick(255)); break;
        case 2: d.resize(pick(d.size())); break;
        case 3: d[pick(d.size())] = (uint8_t)pick(256); break;
        case 4: d.insert(d.begin() + (long)pick(d.size()), (uint8_t)pick(256)); break;
        default:
            d.resize(pick(300));
            for (uint8_t &b : d) b = (uint8_t)pick(256);
            if (!d.empty()) d[0] = 0x80;
        }
        // An exact-size heap copy, so a read past the datagram is caught.
        auto *copy = new uint8_t[d.size() + 1];
        std::copy(d.begin(), d.end(), copy);
        lo = copy;
        hi = copy + d.size();
        proto_frames_receive(copy, d.size());
        delete[] copy;
        ASSERT_LE(param_readback.count, (int)PARAM_READBACK_MAX);
        ASSERT_LE(model_name_requests.count, (int)PROTO_BLOCK_REQUESTS_MAX);
        for (const model_name_t &n : model_names) ASSERT_LE(n.len, MODEL_NAME_LEN_MAX);
        for (const model_name_t &n : scene_name_cache) ASSERT_LE(n.len, MODEL_NAME_LEN_MAX);
        ASSERT_LE(proto_handler_count, (int)PROTO_HANDLERS_MAX);
        // Link state as a session would see it: read-back running, then done.
        if (round % 1000 == 0) link_read_done = !link_read_done;
        if (test_captured().size() > 1000) {
            for (const sent_frame &f : sent_frames()) ASSERT_EQ(f.command, 0x25);
            test_captured().clear();
        }
    }
    for (const sent_frame &f : sent_frames()) ASSERT_EQ(f.command, 0x25);
    EXPECT_GT(calls, 10000) << "the mutations should leave many frames valid";
}
