// Discovery: the replies that list a console, the device table's limits, the names as shown
// and logged, and the probe's destinations.
#include "discovery_test_env.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kModel = 0x3A;
const std::vector<uint8_t> kProbe{0x80, 0x04, 0x00, 0x00, 0x25, 0x68};

std::vector<int> added;

TEST_F(DiscoveryTest, RepliesThatListAConsoleAndRepliesThatDoNot) {
    std::vector<uint8_t> bad_crc = discovery_reply(kModel, "MESA");
    bad_crc.back() ^= 1;
    std::vector<uint8_t> trailing = discovery_reply(kModel, "MESA");
    trailing.push_back(0);
    const std::string long_name(50, 'x');
    struct Case {
        const char *what;
        std::vector<uint8_t> bytes;
        int listed;
        std::string name;
    };
    const Case cases[] = {
        {"10 bytes: no name byte", discovery_reply(kModel, ""), 0, ""},
        {"11 bytes, the name a zero byte: an empty name",
         discovery_reply(kModel, std::string_view("\0", 1)), 1, ""},
        {"11 bytes, a one-byte name", discovery_reply(kModel, "A"), 1, "A"},
        {"the name ends at its first zero byte",
         discovery_reply(kModel, std::string_view("MESA\0\0xyz", 9)), 1, "MESA"},
        {"a long name is cut to 39 bytes", discovery_reply(kModel, long_name), 1,
         long_name.substr(0, 39)},
        {"a bad CRC", bad_crc, 0, ""},
        {"a byte after the frame", trailing, 0, ""},
        {"another command", discovery_reply(kModel, "MESA", 0x06), 0, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        link_device_count = 0;
        reply(c.bytes, "127.0.0.15");
        ASSERT_EQ(link_device_count, c.listed);
        if (c.listed) {
            EXPECT_EQ(std::string(link_devices[0].name), c.name);
        }
    }
    std::string expected_log = "achou  127.0.0.15\nachou A 127.0.0.15\nachou MESA 127.0.0.15\n";
    expected_log.append("achou ").append(long_name, 0, 39).append(" 127.0.0.15\n");
    EXPECT_EQ(log(), expected_log);
}

TEST_F(DiscoveryTest, OtherModelsAreLoggedOncePerFirstOctetModulo32AndNeverListed) {
    struct Reply {
        const char *from;
        uint8_t type;
    };
    // The rule is about first octets, so these replies come from beyond loopback; nothing is sent.
    const Reply replies[] = {{"10.0.0.1", 0x3B},
                             {"10.9.9.9", 0x3C},
                             {"42.0.0.1", 0x3B},
                             {"11.0.0.1", 0x00},
                             {"11.0.0.2", 0x3B}};
    for (const Reply &r : replies) reply(discovery_reply(r.type, "OTHER"), r.from);
    EXPECT_EQ(link_device_count, 0);
    EXPECT_EQ(log(), "ignorada 10.0.0.1 (maquina 0x3b, outro modelo)\n"
                     "ignorada 11.0.0.1 (maquina 0x00, outro modelo)\n");
    EXPECT_EQ(link_ignored_mask, 1u << 10 | 1u << 11) << "42 mod 32 is 10";
}

TEST_F(DiscoveryTest, ASecondReplyFromAListedAddressIsIgnored) {
    setenv("ZM_P", "9001", 1);
    reply(discovery_reply(kModel, "FIRST"), "127.1.1.20", 5000);
    reply(discovery_reply(kModel, "SECOND"), "127.1.1.20", 6000);
    ASSERT_EQ(link_device_count, 1);
    EXPECT_STREQ(link_devices[0].name, "FIRST");
    EXPECT_EQ(ntohs(link_devices[0].addr.sin_port), 9001) << "the console port, not the sender's";
    EXPECT_EQ(dotted(link_devices[0].addr), "127.1.1.20");
    const uint8_t zero[8] = {};
    EXPECT_EQ(std::memcmp(link_devices[0].addr.sin_zero, zero, sizeof zero), 0);
    EXPECT_EQ(log(), "achou FIRST 127.1.1.20\n");
}

TEST_F(DiscoveryTest, SixteenDevicesAreListedTheFirstSelectedTheSeventeenthIgnored) {
    added.clear();
    link_hooks.device_added = [](int index) {
        EXPECT_EQ(index, link_device_count - 1) << "called once the device is in the table";
        EXPECT_EQ(link_device_selected, 0) << "selected before its row is added";
        added.push_back(index);
    };
    for (int i = 1; i <= 17; i++) {
        const std::string n = std::to_string(i), ip = std::string("127.0.1.").append(n);
        reply(discovery_reply(kModel, std::string("C").append(n)), ip.c_str());
    }
    ASSERT_EQ(link_device_count, 16);
    EXPECT_STREQ(link_devices[15].name, "C16");
    EXPECT_EQ(dotted(link_devices[15].addr), "127.0.1.16");
    EXPECT_EQ(link_device_selected, 0);
    EXPECT_EQ(added, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(log().find("127.0.1.17"), std::string::npos);
}

TEST_F(DiscoveryTest, RepliesAreNotExaminedOnceDiscoveryIsOver) {
    for (int state :
         {LINK_STATE_HANDSHAKE, LINK_STATE_CONNECTED, LINK_STATE_DEMO, LINK_STATE_KEY_WAIT}) {
        link_state = state;
        reply(discovery_reply(kModel, "LATE"), "127.0.0.17");
        reply(discovery_reply(0x3B, "OTHER"), "127.0.0.18");
    }
    EXPECT_EQ(link_device_count, 0);
    EXPECT_EQ(link_ignored_mask, 0u);
    EXPECT_EQ(log(), "");
}

TEST_F(DiscoveryTest, RefreshForgetsTheDevicesAndTheSelectionAndProbesAgain) {
    setenv("ZM_B", "127.0.0.9", 1);
    reply(discovery_reply(kModel, "A"), "127.0.0.11");
    reply(discovery_reply(kModel, "B"), "127.0.0.12");
    link_device_selected = 1;
    link_devices_refresh();
    EXPECT_EQ(link_device_count, 0);
    EXPECT_EQ(link_device_selected, -1);
    ASSERT_EQ(test_captured().size(), 1u);
    EXPECT_EQ(dotted(test_captured()[0].to), "127.0.0.9");
    reply(discovery_reply(kModel, "B"), "127.0.0.12");
    ASSERT_EQ(link_device_count, 1) << "a console listed before is listed again";
    EXPECT_EQ(link_device_selected, 0);
}

TEST_F(DiscoveryTest, ANameWithControlBytesIsKeptRawAndLoggedEscaped) {
    const std::string_view name = "A\nachou 127.6.6.6\x1b[0m";
    reply(discovery_reply(kModel, name), "127.0.0.19");
    ASSERT_EQ(link_device_count, 1);
    EXPECT_EQ(std::string(link_devices[0].name), name);
    EXPECT_EQ(log(), "achou A\\x0aachou 127.6.6.6\\x1b[0m 127.0.0.19\n");
}

TEST(DeviceName, ShownAndLoggedSafely) {
    struct Case {
        const char *what, *raw, *shown, *logged;
    };
    const Case cases[] = {
        {"UTF-8 text", "Mesa S\xc3\xa3o Jo\xc3\xa3o", "Mesa S\xc3\xa3o Jo\xc3\xa3o",
         "Mesa S\xc3\xa3o Jo\xc3\xa3o"},
        {"a four-byte character", "fx \xf0\x9f\x8e\x9a", "fx \xf0\x9f\x8e\x9a",
         "fx \xf0\x9f\x8e\x9a"},
        {"no-break space is no control",
         "a\xc2\xa0"
         "b",
         "a\xc2\xa0"
         "b",
         "a\xc2\xa0"
         "b"},
        {"tab", "tab\there", "tab?here", "tab\\x09here"},
        {"carriage return", "x\ry", "x?y", "x\\x0dy"},
        {"delete", "del\x7f", "del?", "del\\x7f"},
        {"C1 control", "c1 \xc2\x85", "c1 ?", "c1 \\xc2\\x85"},
        {"backslash", "a\\b", "a\\b", "a\\\\b"},
        {"lone byte", "lone \xff", "lone ?", "lone \\xff"},
        {"continuation byte first", "\x80x", "?x", "\\x80x"},
        {"overlong slash", "o\xc0\xaf", "o??", "o\\xc0\\xaf"},
        {"overlong three bytes", "o\xe0\x80\xaf", "o???", "o\\xe0\\x80\\xaf"},
        {"overlong four bytes", "o\xf0\x8f\xbf\xbf", "o????", "o\\xf0\\x8f\\xbf\\xbf"},
        {"surrogate", "s\xed\xa0\x80", "s???", "s\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "b\xf4\x90\x80\x80", "b????", "b\\xf4\\x90\\x80\\x80"},
        {"a sequence cut short at the end", "cut \xe3\x81", "cut ??", "cut \\xe3\\x81"},
        {"a sequence broken by ASCII",
         "\xe3\x81"
         "A",
         "??A", "\\xe3\\x81A"},
        {"empty", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(link_device_name_display(c.raw), c.shown);
        EXPECT_EQ(link_device_name_log(c.raw), c.logged);
    }
}

TEST_F(DiscoveryTest, ConsolePortFromZmP) {
    struct Case {
        const char *value;
        uint16_t port;
    };
    const Case cases[] = {{nullptr, 8086}, {"9001", 9001},  {"65535", 65535},
                          {"0", 8086},     {"65536", 8086}, {"abc", 8086},
                          {"12x", 8086},   {"-5", 8086},    {"", 8086}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        if (c.value)
            setenv("ZM_P", c.value, 1);
        else
            unsetenv("ZM_P");
        EXPECT_EQ(link_console_port(), c.port);
    }
}

// Interface tables of the probe tests; the system's is never read.
int iface_reads;
const link_iface_t *iface_table;
int iface_count;

link_iface_t iface(const char *addr, const char *mask) {
    link_iface_t i{};
    inet_pton(AF_INET, addr, &i.addr);
    inet_pton(AF_INET, mask, &i.mask);
    return i;
}

int made_up_ifaces(link_iface_t *out, int cap) {
    iface_reads++;
    if (iface_count < 0) return -1;
    const int n = std::min(iface_count, cap);
    std::copy(iface_table, iface_table + n, out);
    return n;
}

struct Sent {
    std::string to;
    uint16_t port;
    bool operator==(const Sent &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Sent &s) {
    return os << s.to << ":" << s.port;
}

std::vector<Sent> probes_sent() {
    std::vector<Sent> sent;
    for (const test_datagram &d : test_captured()) {
        EXPECT_EQ(d.bytes, kProbe);
        sent.push_back({dotted(d.to), ntohs(d.to.sin_port)});
    }
    return sent;
}

class Probe : public DiscoveryTest {
protected:
    void SetUp() override {
        DiscoveryTest::SetUp();
        iface_reads = 0;
        link_discovery_set_iface_source(made_up_ifaces);
    }
};

TEST_F(Probe, WithZmBOnlyThatAddress) {
    struct Case {
        const char *value;
        std::vector<Sent> sent;
        const char *log;
    };
    const Case cases[] = {
        {"127.0.0.255", {{"127.0.0.255", 9100}}, ""},
        {"255.255.255.255", {{"255.255.255.255", 9100}}, ""},
        {"127.0.0.7", {{"127.0.0.7", 9100}}, ""},
        {"garbage", {}, "b? garbage\n"},
        {"127.0.0", {}, "b? 127.0.0\n"},
        {"127.0.0.256", {}, "b? 127.0.0.256\n"},
        {"", {}, "b? \n"},
    };
    setenv("ZM_P", "9100", 1);
    const link_iface_t lan[] = {iface("10.1.2.3", "255.255.0.0")};
    iface_table = lan;
    iface_count = 1;
    std::string expected_log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        test_captured().clear();
        setenv("ZM_B", c.value, 1);
        link_discovery_send();
        EXPECT_EQ(probes_sent(), c.sent);
        expected_log += c.log;
    }
    EXPECT_EQ(log(), expected_log);
    EXPECT_EQ(iface_reads, 0);
}

TEST_F(Probe, WithoutZmBTheBroadcastThenEachInterfacesDirectedBroadcast) {
    const link_iface_t table[] = {
        iface("10.1.2.3", "255.255.0.0"),  iface("127.0.0.1", "255.0.0.0"),
        iface("192.168.5.9", "0.0.0.0"),   iface("172.16.0.4", "255.255.255.255"),
        iface("0.0.0.0", "255.255.255.0"), iface("192.168.1.77", "255.255.255.0"),
    };
    iface_table = table;
    iface_count = 6;
    link_discovery_send();
    EXPECT_EQ(probes_sent(),
              (std::vector<Sent>{
                  {"255.255.255.255", 8086}, {"10.1.255.255", 8086}, {"192.168.1.255", 8086}}));
    EXPECT_EQ(log(), "busca tambem em 10.1.255.255\nbusca tambem em 192.168.1.255\n");
}

TEST_F(Probe, AnUnreadableInterfaceTableLeavesTheBroadcastOnly) {
    iface_count = -1;
    link_discovery_send();
    EXPECT_EQ(probes_sent(), (std::vector<Sent>{{"255.255.255.255", 8086}}));
    EXPECT_EQ(iface_reads, 1);
    EXPECT_EQ(log(), "");
}

TEST(DirectedBroadcasts, OnePerInterfaceThatHasOne) {
    struct Case {
        const char *addr, *mask, *broadcast; // null: none
    };
    const Case cases[] = {
        {"10.1.2.3", "255.255.0.0", "10.1.255.255"},
        {"192.168.1.77", "255.255.255.0", "192.168.1.255"},
        {"128.0.0.1", "255.255.0.0", "128.0.255.255"},
        {"126.9.9.9", "255.0.0.0", "126.255.255.255"},
        {"127.0.0.1", "255.0.0.0", nullptr},
        {"127.5.5.5", "255.255.255.0", nullptr},
        {"0.0.0.0", "255.255.255.0", nullptr},
        {"192.168.5.9", "0.0.0.0", nullptr},
        {"172.16.0.4", "255.255.255.255", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.addr) + "/" + c.mask);
        const link_iface_t one = iface(c.addr, c.mask);
        in_addr out[2]{};
        const int n = link_directed_broadcasts(&one, 1, out, 2);
        ASSERT_EQ(n, c.broadcast ? 1 : 0);
        if (n) {
            char text[INET_ADDRSTRLEN];
            EXPECT_STREQ(inet_ntop(AF_INET, &out[0], text, sizeof text), c.broadcast);
        }
    }
    const link_iface_t three[] = {iface("10.0.0.1", "255.0.0.0"), iface("11.0.0.1", "255.0.0.0"),
                                  iface("12.0.0.1", "255.0.0.0")};
    in_addr out[2]{};
    EXPECT_EQ(link_directed_broadcasts(three, 3, out, 2), 2) << "at most cap";
}

} // namespace
