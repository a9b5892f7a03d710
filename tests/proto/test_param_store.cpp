#include "proto/param_store.h"

#include "proto/model_desc.h"
#include "proto/proto_handlers.h"
#include "proto_test_env.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Every callback invocation, in order, as "name:id=value".
std::vector<std::string> calls;

void record(const char *name, uint16_t id, uint16_t value) {
    calls.push_back(std::string(name) + ":" + std::to_string(id) + "=" + std::to_string(value));
}

void named_cb(uint16_t id, uint16_t value, void *user) {
    record(static_cast<const char *>(user), id, value);
}

void hook_cb(uint16_t id, uint16_t value) {
    record("hook", id, value);
}

class Store : public ConnectedStore {
protected:
    void SetUp() override {
        ConnectedStore::SetUp();
        calls.clear();
    }
};

} // namespace

TEST_F(Store, IdsWithoutStorageReadZeroAndIgnoreWrites) {
    param_set_local(8192, 77);
    EXPECT_EQ(param_get(8192), 77);
    EXPECT_EQ(param_table_b[0], 77);
    param_set_local(14391, 5);
    EXPECT_EQ(param_get(14391), 5);
    for (uint16_t id : {6200, 8191, 14392, 65535}) {
        param_subscribe(id, named_cb, (void *)"s");
        param_set_local(id, 9);
        param_set(id, 9);
        EXPECT_EQ(param_get(id), 0) << id;
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(test_captured().empty());
}

TEST_F(Store, OnlyIdsBelowTheParameterCountAreWritten) {
    for (uint16_t id : {3629, 3630, 8192 + 3629, 8192 + 3630})
        param_subscribe(id, named_cb, (void *)"s");
    uint16_t before = param_get(3630);
    param_set(3630, 4321);
    param_set(8192 + 3630, 4321);
    EXPECT_EQ(param_get(3630), before);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(test_captured().empty());

    param_set(3629, 1);
    param_set(8192 + 3629, 2);
    EXPECT_EQ(captured_writes(), (std::vector<param_write>{{3629, 1}, {8192 + 3629, 2}}));

    // A local write reaches every id with storage, but sends nothing.
    test_captured().clear();
    param_set_local(3630, 4321);
    EXPECT_EQ(param_get(3630), 4321);
    EXPECT_TRUE(test_captured().empty());
    EXPECT_EQ(calls, (std::vector<std::string>{"s:3629=1", "s:11821=2", "s:3630=4321"}));
}

TEST_F(Store, LinkRulesWriteThePartnersInOrder) {
    struct Case {
        const char *what;
        uint16_t input_links, bus_links;
        uint16_t id;
        std::vector<uint16_t> written;
    };
    const Case cases[] = {
        {"unlinked level", 0, 0, 76, {76}},
        {"ch 0/1 level", 0x0001, 0, 76, {76, 138}},
        {"ch 0/1 from the upper channel", 0x0001, 0, 138, {138, 76}},
        {"ch 0/1 pan stays apart", 0x0001, 0, 75, {75}},
        {"ch 0/1 phase stays apart", 0x0001, 0, 73, {73}},
        {"ch 0/1 delay stays apart", 0x0001, 0, 92, {92}},
        {"ch 0/1 main L send stays apart", 0x0001, 0, 85, {85}},
        {"ch 0/1 main R send stays apart", 0x0001, 0, 86, {86}},
        {"ch 0/1 phantom", 0x0001, 0, 65, {65, 127}},
        {"ch 0/1 EQ band", 0x0001, 0, 125, {125, 187}},
        {"ch 14/15 level", 0x0080, 0, 944, {944, 1006}},
        {"DIGI is no linkable pair", 0xFFFF, 0, 1564, {1564}},
        {"aux 0/1: channel 3 send", 0, 0x0001, 263, {263, 264}},
        {"aux 0/1: send to aux 1", 0, 0x0001, 264, {264, 263}},
        {"aux 0/1: unlinked aux 2", 0, 0x0001, 265, {265}},
        {"aux 0/1: DIGI R send", 0, 0x0001, 1627, {1627, 1628}},
        {"aux 0/1: FX 1 send", 0, 0x0001, 2901, {2901, 2902}},
        {"aux 0/1: bus level", 0, 0x0001, 1676, {1676, 1785}},
        {"aux 0/1: bus delay stays apart", 0, 0x0001, 1681, {1681}},
        {"aux 6/7: bus mute", 0, 0x0008, 2441, {2441, 2332}},
        {"both: channel 0 send to aux 0", 0x0001, 0x0001, 77, {77, 78, 139, 140}},
        {"both: channel 0 send to aux 2", 0x0001, 0x0001, 79, {79, 141}},
        {"main: L solo word", 0, 0x0010, 2560, {2560, 2670}},
        {"main: R solo word", 0, 0x0010, 2669, {2669, 2561}},
        {"main: L level", 0, 0x0010, 2548, {2548, 2657}},
        {"main: R level", 0, 0x0010, 2657, {2657, 2548}},
        {"main unlinked", 0, 0x000F, 2548, {2548}},
        {"main linked, aux word", 0, 0x0011, 1676, {1676, 1785}},
        {"main linked, channel word", 0x0001, 0x0010, 76, {76, 138}},
    };
    for (const Case &c : cases) {
        param_set_local(kInputLinks, c.input_links);
        param_set_local(kBusLinks, c.bus_links);
        test_captured().clear();
        param_set(c.id, 321);
        EXPECT_EQ(captured_ids(), c.written) << c.what;
        for (const param_write &w : captured_writes()) EXPECT_EQ(w.value, 321) << c.what;
        for (uint16_t id : c.written) EXPECT_EQ(param_get(id), 321) << c.what;
    }
}

TEST_F(Store, MirrorModes) {
    struct Case {
        const char *what;
        int mode; // -1: no partner
        std::vector<param_write> written;
    };
    const Case cases[] = {
        {"same value after", PARAM_MIRROR_SAME_AFTER, {{3100, 7}, {3101, 7}}},
        {"zero after", PARAM_MIRROR_ZERO_AFTER, {{3100, 7}, {3101, 0}}},
        {"zero before", PARAM_MIRROR_ZERO_BEFORE, {{3101, 0}, {3100, 7}}},
        {"no partner", -1, {{3100, 7}}},
    };
    for (const Case &c : cases) {
        param_subscribers_clear();
        if (c.mode == PARAM_MIRROR_SAME_AFTER) param_mirror_add(3100, 3101);
        if (c.mode == PARAM_MIRROR_ZERO_AFTER) param_mirror_add_clear(3100, 3101, 0);
        if (c.mode == PARAM_MIRROR_ZERO_BEFORE) param_mirror_add_clear(3100, 3101, 1);
        if (c.mode == -1) param_mirror_add(3100, PARAM_MIRROR_NONE);
        test_captured().clear();
        param_set(3100, 7);
        EXPECT_EQ(captured_writes(), c.written) << c.what;
    }
}

TEST_F(Store, MirrorsFollowTheLinkRulesAndTheListIsBounded) {
    param_set_local(kInputLinks, 0x0001);
    param_mirror_add_clear(76, 3101, 1);
    param_mirror_add(76, 3102);
    param_mirror_add_clear(76, 3103, 0);
    param_set(76, 900);
    EXPECT_EQ(captured_writes(),
              (std::vector<param_write>{{3101, 0}, {76, 900}, {138, 900}, {3102, 900}, {3103, 0}}));

    param_subscribers_clear();
    for (int i = 0; i < PARAM_MIRRORS_MAX + 1; i++) param_mirror_add(3100, (uint16_t)(3110 + i));
    EXPECT_EQ(param_mirror_count, PARAM_MIRRORS_MAX);
    test_captured().clear();
    param_set(3100, 1);
    std::vector<uint16_t> ids = captured_ids();
    EXPECT_EQ(ids.size(), 1u + PARAM_MIRRORS_MAX);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 3110 + PARAM_MIRRORS_MAX), 0);
}

TEST_F(Store, AnEntryAddedTwiceRepeatsAWriteOnlyOnce) {
    param_mirror_add(3100, 3101);
    param_mirror_add(3100, 3101);
    param_mirror_add_clear(3100, 3101, 0); // another mode of the same pair is its own entry
    param_set(3100, 700);
    EXPECT_EQ(captured_writes(), (std::vector<param_write>{{3100, 700}, {3101, 700}, {3101, 0}}));
    EXPECT_EQ(param_mirror_count, 2);
}

TEST_F(Store, ChannelLinkDecode) {
    param_set_local(kInputLinks, 0x0081);
    struct Case {
        uint16_t id;
        int linked, channel, offset;
    };
    const Case cases[] = {
        {76, 1, 0, 12}, {187, 1, 1, 61}, {1005, 1, 15, 11}, {188, 0, 0, 0},
        {63, 0, 0, 0},  {1056, 0, 0, 0}, {1564, 0, 0, 0},   {65535, 0, 0, 0},
    };
    for (const Case &c : cases) {
        int channel = -1, offset = -1;
        EXPECT_EQ(param_channel_link_decode(c.id, &channel, &offset), c.linked) << c.id;
        if (c.linked) {
            EXPECT_EQ(channel, c.channel) << c.id;
            EXPECT_EQ(offset, c.offset) << c.id;
        }
        EXPECT_EQ(param_channel_link_decode(c.id, nullptr, nullptr), c.linked) << c.id;
    }
}

TEST_F(Store, DefaultsAtFirstAccess) {
    param_defaults_done = 0;
    std::memset(param_table_a, 0xEE, sizeof param_table_a);
    EXPECT_EQ(param_get(0), 0);
    EXPECT_EQ(param_defaults_done, 1);
    for (int c = 0; c < 16; c++) {
        int block = 64 + 62 * c;
        EXPECT_EQ(param_get(block + 12), 0) << "fader of " << c;
        for (int s = 13; s <= 20; s++) EXPECT_EQ(param_get(block + s), 0) << "aux send of " << c;
        for (int s = 25; s <= 26; s++) EXPECT_EQ(param_get(block + s), 0) << "FX send of " << c;
        EXPECT_EQ(param_get(block + 10), 1) << "on word of " << c;
        EXPECT_EQ(param_get(block + 11), 100) << "pan of " << c;
    }
    for (int id = 2; id <= 53; id++) EXPECT_EQ(param_get(id), 0x8080) << id;
    for (int id = 3206; id <= 3210; id++) EXPECT_EQ(param_get(id), 100) << id;
    struct Case {
        const char *what;
        uint16_t id, value;
    };
    const Case cases[] = {
        {"channel 1 gain", 72, 0},           {"channel 1 solo L", 87, 32768},
        {"channel 1 solo R", 88, 32768},     {"channel 1 EQ on", 100, 1},
        {"channel 1 band 1 type", 106, 7},   {"channel 1 band 1 freq 80 Hz", 107, 0x8320},
        {"channel 1 band 1 gain", 108, 500}, {"channel 1 high-pass off", 103, 0x80C4},
        {"DIGI fader", 1564, 1200},          {"DIGI L to main R", 1574, 0},
        {"main L level", 2548, 1200},        {"main L solo", 2560, 1200},
        {"main R solo", 2670, 1200},         {"aux 1 EQ band 1 freq", 1698, 0x8276},
        {"FX 2 level", 2944, 1200},          {"input map 26", 2888, 26},
        {"output map 10", 2898, 10},
    };
    for (const Case &c : cases) EXPECT_EQ(param_get(c.id), c.value) << c.what;
    // Beyond the list only the bus balances are set.
    for (int id = 3018; id < PARAM_TABLE_SIZE; id++)
        if (id < 3206 || id > 3210) {
            ASSERT_EQ(param_table_a[id], 0xEEEE) << id;
        }
    std::memset(param_table_a + 3018, 0, sizeof(uint16_t) * (PARAM_TABLE_SIZE - 3018));

    // Once only: later accesses keep what was written.
    param_set_local(76, 900);
    EXPECT_EQ(param_get(76), 900);
}

TEST(ModelDefaults, ListCoversIds0To3017) {
    ASSERT_GT(model_param_default_count, 0);
    int lowest = 65535, highest = 0;
    for (int i = 0; i < model_param_default_count; i++) {
        lowest = std::min<int>(lowest, model_param_defaults[i].id);
        highest = std::max<int>(highest, model_param_defaults[i].id);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, 3017);
}

TEST_F(Store, NotificationRunsNewestFirstThenTheHook) {
    proto_hooks.panel_motor_param = hook_cb;
    param_subscribe(76, named_cb, (void *)"a");
    param_subscribe(76 + 256, named_cb, (void *)"same bucket");
    param_subscribe(76, named_cb, (void *)"b");
    param_subscribe(77, named_cb, (void *)"other");
    param_subscribe(76, named_cb, (void *)"c");
    param_set_local(76, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"c:76=5", "b:76=5", "a:76=5", "hook:76=5"}));

    calls.clear();
    param_set_local(kInputLinks, 0x0001);
    calls.clear();
    param_set(138, 6);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"hook:138=6", "c:76=6", "b:76=6", "a:76=6", "hook:76=6"}));
}

namespace {

// A subscriber that switches the page: the old subscribers go, the new page subscribes.
void page_switch_cb(uint16_t id, uint16_t value, void *) {
    record("switch", id, value);
    param_subscribers_clear();
    param_subscribe(76, named_cb, (void *)"new page");
    param_mirror_add(76, 3101);
}

void nested_set_cb(uint16_t id, uint16_t value, void *) {
    record("nested", id, value);
    param_set(3100, (uint16_t)(value + 1));
}

void noop_handler(uint8_t, const uint8_t *, int) {}

} // namespace

TEST_F(Store, PageSwitchInsideANotificationEndsTheWalk) {
    proto_handler_register(0x46, noop_handler);
    param_mirror_add(76, 3102);
    param_subscribe(76, named_cb, (void *)"old 1");
    param_subscribe(76, page_switch_cb, nullptr);
    param_subscribe(76, named_cb, (void *)"old 3");
    param_set(76, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"old 3:76=5", "switch:76=5"}));
    EXPECT_EQ(proto_handler_count, 0);
    // The old page's mirror is gone; the new page's one already applies to this write.
    EXPECT_EQ(captured_writes(), (std::vector<param_write>{{76, 5}, {3101, 5}}));

    calls.clear();
    param_set_local(76, 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"new page:76=6"}));
}

TEST_F(Store, NestedWritesNotifyInsideTheWalk) {
    param_subscribe(76, named_cb, (void *)"older");
    param_subscribe(76, nested_set_cb, nullptr);
    param_subscribe(3100, named_cb, (void *)"inner");
    param_set(76, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"nested:76=5", "inner:3100=6", "older:76=5"}));
    EXPECT_EQ(captured_writes(), (std::vector<param_write>{{76, 5}, {3100, 6}}));
}

TEST_F(Store, PageSwitchTwoWalksDeepEndsBothWalks) {
    param_subscribe(76, named_cb, (void *)"outer older");
    param_subscribe(76, nested_set_cb, nullptr);
    param_subscribe(3100, named_cb, (void *)"inner older");
    param_subscribe(3100, page_switch_cb, nullptr);
    param_set(76, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"nested:76=5", "switch:3100=6"}));
    calls.clear();
    param_set_local(3100, 1);
    param_set_local(76, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"new page:76=2"}));
}

void other_handler(uint8_t, const uint8_t *, int) {}

TEST_F(Store, TheHandlerListTellsWhatItHolds) {
    EXPECT_FALSE(proto_handler_registered(0x46, noop_handler));
    proto_handler_register(0x46, noop_handler);
    EXPECT_TRUE(proto_handler_registered(0x46, noop_handler));
    EXPECT_FALSE(proto_handler_registered(0x46, other_handler)) << "another handler";
    EXPECT_FALSE(proto_handler_registered(0x47, noop_handler)) << "another command";
    param_subscribers_clear();
    EXPECT_FALSE(proto_handler_registered(0x46, noop_handler)) << "gone with the page";
}

TEST_F(Store, HandlerListHoldsSixteenInOrder) {
    proto_handler_register(0x01, nullptr);
    for (int i = 0; i < PROTO_HANDLERS_MAX + 1; i++)
        proto_handler_register((uint8_t)i, noop_handler);
    ASSERT_EQ(proto_handler_count, PROTO_HANDLERS_MAX);
    for (int i = 0; i < PROTO_HANDLERS_MAX; i++) {
        EXPECT_EQ(proto_handlers[i].command, i);
        EXPECT_EQ(proto_handlers[i].handler, noop_handler);
    }
    param_subscribers_clear();
    EXPECT_EQ(proto_handler_count, 0);
}
