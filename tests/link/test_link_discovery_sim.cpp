// Discovery and connection against three consoles of the simulator in the same process, over
// real UDP sockets on loopback, on the fake clock: two of the model and one of another, all
// answering a probe sent to one of them, as a broadcast reaches every console of a LAN. Each
// pass runs the main loop's receive step (discovery replies while discovering, then the
// handshake and the frame receiver), the key wait and the session driver.
#include "main_loop_sim.h"

#include "link/link_connect.h"
#include "link/link_discovery.h"
#include "sim/sim_params.h"

namespace {

constexpr uint32_t kStart = 3000000;

class DiscoverySim : public MainLoopSim {
protected:
    void SetUp() override {
        MainLoopSim::SetUp();
        reset_devices();
        link_ignored_mask = 0;
        loop.open_consoles({{"127.0.0.2", 0x3A, "MESA A"},
                            {"127.0.0.3", 0x3A, "MESA B"},
                            {"127.0.0.4", 0x3B, "OUTRA"}},
                           kStart);
        setenv("ZM_B", "127.0.0.2", 1);
        setenv("ZM_P", std::to_string(loop.console_port()).c_str(), 1);
    }
    void TearDown() override {
        unsetenv("ZM_B");
        unsetenv("ZM_P");
        reset_devices();
        MainLoopSim::TearDown();
    }

    int listed_at(const char *ip) const {
        for (int i = 0; i < link_device_count; i++) {
            char text[INET_ADDRSTRLEN] = "";
            inet_ntop(AF_INET, &link_devices[i].addr.sin_addr, text, sizeof text);
            if (std::string(text) == ip) return i;
        }
        return -1;
    }

private:
    static void reset_devices() {
        link_state = LINK_STATE_DISCOVERING;
        link_device_count = 0;
        link_device_selected = -1;
    }
};

} // namespace

TEST_F(DiscoverySim, AProbeListsTheModelsConsolesThenOneIsConnectedThroughTheHandshake) {
    link_discovery_send();
    pass();
    pass();
    ASSERT_EQ(link_device_count, 2);
    const int a = listed_at("127.0.0.2"), b = listed_at("127.0.0.3");
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_STREQ(link_devices[a].name, "MESA A");
    EXPECT_STREQ(link_devices[b].name, "MESA B");
    EXPECT_EQ(ntohs(link_devices[a].addr.sin_port), loop.console_port());
    EXPECT_EQ(listed_at("127.0.0.4"), -1);
    EXPECT_NE(log().find("ignorada 127.0.0.4 (maquina 0x3b, outro modelo)\n"), std::string::npos);
    EXPECT_NE(log().find("achou MESA A 127.0.0.2\n"), std::string::npos);
    EXPECT_NE(log().find("achou MESA B 127.0.0.3\n"), std::string::npos);

    link_device_selected = a;
    link_connect_selected();
    ASSERT_TRUE(run_until([] { return link_read_done == 1; }));
    const std::string out = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    EXPECT_NE(out.find("read finished!\n"), std::string::npos);
    EXPECT_NE(log().find("conectando em 127.0.0.2\n@k1\n@k2\n@k3\n"), std::string::npos);
    EXPECT_EQ(link_session_tag_on, 1);
    EXPECT_TRUE(loop.sim.consoles[0].link.keyed);
    int differing = 0;
    for (uint16_t id = 54; id < 3630; id++) differing += param_get(id) != sim_seed_value(id);
    EXPECT_EQ(differing, 0) << "the console's values were read back";
    EXPECT_EQ(loop.received_by(1), 0) << "the probe went to ZM_B alone, the connection to its peer";
    EXPECT_EQ(loop.received_by(2), 0);
}
