// Frame handlers that the page on screen registers for the commands it answers; emptied on
// every page switch (param_subscribers_clear).
#pragma once

#include <cstdint>

enum { PROTO_HANDLERS_MAX = 16 };

typedef void (*proto_handler_fn_t)(uint8_t command, const uint8_t *payload, int len);

struct proto_handler_t {
    uint8_t command;
    proto_handler_fn_t handler;
};

extern proto_handler_t proto_handlers[PROTO_HANDLERS_MAX];
extern int proto_handler_count;

// Appends in registration order, which is the calling order; no duplicate check. Ignored when
// the list is full or the handler is null.
void proto_handler_register(uint8_t command, proto_handler_fn_t handler);
// 1 when the list holds the handler for the command, so that a page registers it only once
// however often it asks.
int proto_handler_registered(uint8_t command, proto_handler_fn_t handler);
// Empties the list (page switch).
void proto_handlers_clear(void);
// Calls every handler of the command, in registration order. A handler may switch the page:
// the walk then ends, so neither the rest of the old page's handlers nor the new page's see
// this frame.
void proto_handlers_offer(uint8_t command, const uint8_t *payload, int len);
