// Fixture of the handshake and discovery tests against consoles of the simulator over loopback:
// fresh parameter tables and hooks, the simulator's consoles made for the test secrets, the log
// in memory and standard output captured (both shown when a test fails), and the main loop's
// passes on the fake clock.
#pragma once

#include "sim_loopback.h"

#include "host/host_log.h"
#include "link/link_handshake.h"
#include "proto/param_store.h"
#include "proto/receive_test_env.h"

#include <cstdio>
#include <cstdlib>

class MainLoopSim : public ::testing::Test {
protected:
    sim_loopback loop;

    void SetUp() override {
        receive_state_reset();
        param_subscribers_clear();
        proto_hooks = {};
        link_session_tag_on = 0;
        host_log_file = open_memstream(&log_buf, &log_size);
        testing::internal::CaptureStdout();
        std::string error;
        ASSERT_EQ(secrets_file_read(ZM_SECRETS_PATH, &loop.sim.secrets, &error), 0) << error;
    }
    void TearDown() override {
        loop.close_all();
        link_session_tag_on = 0;
        const std::string out = testing::internal::GetCapturedStdout();
        if (HasFailure()) std::fprintf(stderr, "%s\nlog:\n%s", out.c_str(), log().c_str());
        host_log_close();
        std::free(log_buf);
        param_poll_channel_meters(-1);
        receive_state_reset();
        host_clock_real();
    }

    // One main-loop pass (receive, key wait, session driver), then the consoles' turn: at the
    // end of a pass the consoles have handled everything the application sent.
    void pass() {
        loop.app_receive();
        link_key_wait_check(host_tick_ms());
        if (link_state == LINK_STATE_CONNECTED) link_session_tick();
        loop.console_turn();
        host_clock_fake_advance(5);
    }
    bool run_until(const std::function<bool()> &done, uint32_t limit_ms = 60000) {
        for (uint32_t end = host_tick_ms() + limit_ms; !done(); pass())
            if ((int32_t)(host_tick_ms() - end) >= 0 || HasFatalFailure()) return false;
        return true;
    }
    void run_for(uint32_t ms) {
        for (uint32_t end = host_tick_ms() + ms; (int32_t)(host_tick_ms() - end) < 0;) pass();
    }

    std::string log() {
        std::fflush(host_log_file);
        return std::string(log_buf, log_size);
    }

private:
    char *log_buf = nullptr;
    size_t log_size = 0;
};
