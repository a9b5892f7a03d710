// The session driver: the timed work of a connection, one pass per main-loop pass. A short
// start sequence, the read-back of every parameter in paced read requests, the console names,
// the meter subscription or polling, the motor frames and the periodic status read.
#pragma once

#include <cstdint>

enum {
    PARAM_READBACK_MAX = 16,
    // Ids of one read-back request.
    PARAM_READBACK_IDS = 60,
    // Requests in flight before and after the meter subscription is acknowledged.
    PARAM_READBACK_WINDOW = 5,
    PARAM_READBACK_WINDOW_ACKED = 16,
    // An unanswered request is re-sent after this long, and dropped after its third re-send.
    PARAM_READBACK_RESEND_MS = 500,
    PARAM_READBACK_RESENDS = 3,
};

struct param_readback_t {
    uint16_t first;
    uint8_t count;
    uint8_t tries;
    uint32_t sent_ms;
    // Bit i: id first + i was written here after the request first went out. The console may
    // have answered before the write reached it, so the reply's value of that id is stale.
    uint64_t written;
};

struct param_readback_list_t {
    param_readback_t requests[PARAM_READBACK_MAX];
    int count;
    uint16_t next_id; // 0..param_count: the first id not yet requested
    // Requests of this read-back answered, and dropped after their re-sends.
    int answered;
    int dropped;
};

// Set on the first pass of a connection; 0 when not connected.
extern int link_session_active;
extern int link_init_step;
extern int link_init_done;
// The initial read-back has finished: console values of commands 3 and 6 are announced from
// then on. 0 when not connected.
extern int link_read_done;
// A re-read after a scene call or scene change is running (cleared when it is complete), and
// the console names are to be reloaded.
extern int link_reread_pending;
extern int link_names_reload;
extern param_readback_list_t param_readback;

void link_session_tick(void);
int link_read_done_get(void);

// Reads every parameter and then every name again (a scene call or a scene change): the
// read-back starts over, the outstanding requests are forgotten.
void link_reread_start(void);
// Requests every console name again once the read-back is complete.
void link_names_reload_start(void);
// One step of the start sequence; link_session_tick takes the long one when the platform asks
// for it (host_use_long_init).
void link_init_short_step(void);
void link_init_long_step(uint32_t now);
// Removes request index; the last request moves into its place.
void param_readback_remove(int index);
// The reply to request index came: the request is counted and removed. Returns its written
// mask (bit i: the reply's value of id first + i is stale).
uint64_t param_readback_answer(int index);
// A write of id here: marks the outstanding requests that read it.
void param_readback_written(uint16_t id);
