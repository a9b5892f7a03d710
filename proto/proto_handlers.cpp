// The frame-handler list.
#include "proto/proto_handlers.h"

proto_handler_t proto_handlers[PROTO_HANDLERS_MAX];
int proto_handler_count;

void proto_handler_register(uint8_t command, proto_handler_fn_t handler) {
    if (!handler || proto_handler_count >= PROTO_HANDLERS_MAX) return;
    proto_handlers[proto_handler_count++] = {command, handler};
}

int proto_handler_registered(uint8_t command, proto_handler_fn_t handler) {
    for (int i = 0; i < proto_handler_count; i++)
        if (proto_handlers[i].command == command && proto_handlers[i].handler == handler) return 1;
    return 0;
}

namespace {

// Counts the clears, so a walk notices one made by a handler it called.
unsigned clear_generation;

} // namespace

void proto_handlers_clear(void) {
    proto_handler_count = 0;
    clear_generation++;
}

void proto_handlers_offer(uint8_t command, const uint8_t *payload, int len) {
    const unsigned generation = clear_generation;
    // Handlers registered during the walk came after the frame.
    const int count = proto_handler_count;
    for (int i = 0; i < count; i++) {
        const proto_handler_t entry = proto_handlers[i];
        if (entry.command != command) continue;
        entry.handler(command, payload, len);
        if (clear_generation != generation) return;
    }
}
