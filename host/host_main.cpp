// tq16m: the application's entry point. The start-up in its order, then the main loop until the
// window is closed or an unattended run (script, timed screenshot) ends it.
#include "channel/chan_page.h"
#include "channel/dyn_editor.h"
#include "channel/peq_thumb.h"
#include "host/host_archive.h"
#include "host/host_archive_fs.h"
#include "host/host_canvas.h"
#include "host/host_clock.h"
#include "host/host_display.h"
#include "host/host_files.h"
#include "host/host_log.h"
#include "host/host_loop.h"
#include "host/host_options.h"
#include "host/host_script.h"
#include "host/host_window_sdl.h"
#include "link/link_discovery.h"
#include "link/link_udp.h"
#include "mixer/mixer_pages.h"
#include "proto/model_desc.h"
#include "system/group_member.h"
#include "system/media_page.h"
#include "system/settings_page.h"
#include "ui/nav_init.h"
#include "ui/ui_device_list.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int CLIENT_W = 1280;
constexpr int CLIENT_H = 800;

int start_failed(const char *what) {
    std::fprintf(stderr, "tq16m: %s\n", what);
    host_window_close();
    link_udp_close();
    host_log_close();
    return 1;
}

} // namespace

int main() {
    // Relative paths (lang.txt, scene files typed in) start beside the executable.
    host_exe_dir_enter();

    if (const char *log_path = std::getenv("ZM_L")) host_log_open(log_path);
    host_log_traffic = std::getenv("ZM_LT") != nullptr;

    size_t archive_size = 0;
    const uint8_t *archive = host_archive_embedded(&archive_size);
    host_archive_load(archive, archive_size);

    // A socket that cannot be opened leaves the receive step idle.
    link_udp_open();

    if (host_window_open(model_desc->name_upper, CLIENT_W, CLIENT_H) != 0)
        return start_failed(SDL_GetError());

    int canvas_w = HOST_CANVAS_W, canvas_h = HOST_CANVAS_H;
    host_canvas_fixed = host_canvas_size_parse(std::getenv("ZM_W"), &canvas_w, &canvas_h);
    if (host_display_alloc(canvas_w, canvas_h) != 0)
        return start_failed("the canvas cannot be allocated");

    host_display_start();
    nav_ui_init();
    mixer_pages_register();
    chan_pages_register();
    peq_hooks_fill();
    dyn_hooks_fill();
    media_page_register();
    settings_pages_register();
    group_pages_register();
    host_archive_fs_register();
    nav_ui_start();
    link_device_overlay_create();
    link_discovery_send();
    host_options_read(host_tick_ms());
    host_script_open(host_options.script.c_str(), host_start_tick);

    const int code = host_loop_run();
    host_script_close();
    host_window_close();
    link_udp_close();
    host_log_close();
    return code;
}
