// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT
// Starts a program under the X server in $DISPLAY and reports, on one line,
//   <ms to its first mapped window> <ms to its first complete frame> <peak resident KiB>
// all from exec; then ends the program with SIGTERM. The first complete frame is the first
// moment the window shows what it still shows a second later: every label drawn, not only the
// window mapped. It is found through the DAMAGE extension: every drawing the X server does into
// the window is reported, and the window's pixels are read after each.
// With --title, the window measured is the first one mapped whose title begins with TITLE (the
// list window that a file argument opens beside the decoder, say).
// Usage: startup-probe [--title TITLE] PROGRAM [ARG...]
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// The window's title as the toolkit sets it (_NET_WM_NAME, UTF-8); empty when it has none.
std::string titleOf(xcb_connection_t* x, xcb_window_t window)
{
    const auto atom = [x](const char* name) {
        const auto reply = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, std::strlen(name), name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return found;
    };
    const auto property = xcb_get_property_reply(
        x, xcb_get_property(x, 0, window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 0, 1024), nullptr);
    if (!property)
        return {};
    std::string title(static_cast<const char*>(xcb_get_property_value(property)),
                      static_cast<std::size_t>(xcb_get_property_value_length(property)));
    std::free(property);
    return title;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The window's pixels as they are now; empty when they cannot be read.
std::string pixelsOf(xcb_connection_t* x, xcb_window_t window)
{
    const auto geometry = xcb_get_geometry_reply(x, xcb_get_geometry(x, window), nullptr);
    if (!geometry)
        return {};
    const auto image = xcb_get_image_reply(
        x, xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, geometry->width, geometry->height, ~0u), nullptr);
    std::free(geometry);
    if (!image)
        return {};
    std::string pixels(reinterpret_cast<const char*>(xcb_get_image_data(image)),
                       static_cast<std::size_t>(xcb_get_image_data_length(image)));
    std::free(image);
    return pixels;
}

// Next event, or nothing once `deadline` has passed.
xcb_generic_event_t* eventBefore(xcb_connection_t* x, Clock::time_point deadline)
{
    while (true) {
        if (xcb_generic_event_t* event = xcb_poll_for_event(x))
            return event;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left));
    }
}

}  // namespace

int main(int argc, char* argv[])
{
    std::string title;
    if (argc > 2 && std::strcmp(argv[1], "--title") == 0) {
        title = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup-probe [--title TITLE] PROGRAM [ARG...]\n");
        return 2;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "startup-probe: no X server\n");
        return 1;
    }
    const xcb_query_extension_reply_t* damageExtension = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damageExtension || !damageExtension->present) {
        std::fprintf(stderr, "startup-probe: the X server has no DAMAGE extension\n");
        return 1;
    }
    std::free(xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }

    // Every top-level window is watched from its creation on, before it can draw.
    const uint8_t damageNotify = damageExtension->first_event + XCB_DAMAGE_NOTIFY;
    xcb_window_t mapped = XCB_NONE;
    double mappedMs = -1;
    struct Frame {
        double ms;
        std::string pixels;
    };
    std::vector<Frame> frames;
    auto deadline = start + std::chrono::seconds(20);
    // Returns whether the event was drawing into the mapped window.
    const auto handle = [&](xcb_generic_event_t* event) {
        const uint8_t type = event->response_type & 0x7f;
        bool drawn = false;
        if (type == XCB_CREATE_NOTIFY) {
            const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(event);
            xcb_damage_create(x, xcb_generate_id(x), created->window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            xcb_flush(x);
        } else if (type == XCB_MAP_NOTIFY && mapped == XCB_NONE &&
                   titleOf(x, reinterpret_cast<xcb_map_notify_event_t*>(event)->window).rfind(title, 0) == 0) {
            mapped = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
            mappedMs = msSince(start);
            // What it shows one second after mapping is the finished window.
            deadline = Clock::now() + std::chrono::seconds(1);
        } else if (type == damageNotify && mapped != XCB_NONE) {
            drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == mapped;
        }
        std::free(event);
        return drawn;
    };
    while (xcb_generic_event_t* event = eventBefore(x, deadline)) {
        bool drawn = handle(event);
        // A frame arrives as many rectangles: read the pixels once they are all in.
        while (xcb_generic_event_t* queued = xcb_poll_for_queued_event(x))
            drawn = handle(queued) || drawn;
        if (drawn) {
            const double ms = msSince(start);
            frames.push_back({ms, pixelsOf(x, mapped)});
        }
    }
    const std::string finished = mapped != XCB_NONE ? pixelsOf(x, mapped) : std::string();
    double completeMs = -1;
    for (const Frame& frame : frames) {
        if (!finished.empty() && frame.pixels == finished) {
            completeMs = frame.ms;
            break;
        }
    }
    const long peak = peakResidentKiB(pid);
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    xcb_disconnect(x);
    std::printf("%.1f %.1f %ld\n", mappedMs, completeMs, peak);
    return mappedMs < 0 || completeMs < 0 || peak < 0;
}
