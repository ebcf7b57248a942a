// SPDX-FileCopyrightText: The Tarvo Quarnel authors
// SPDX-License-Identifier: MIT

#include "ui/x11_selection.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include <poll.h>

namespace tq::ui {

namespace {

// Closes the connection with xcb_disconnect on every return, including one taken after a failed
// connect.
struct ConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, ConnectionCloser>;

// xcb hands out replies and events as malloc'd memory that the caller frees with free().
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    // A failed intern request gives XCB_ATOM_NONE instead of an atom.
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

using Clock = std::chrono::steady_clock;

// The SelectionNotify that answers our request, or nothing once the deadline has passed.
Reply<xcb_selection_notify_event_t> awaitNotify(xcb_connection_t* c, Clock::time_point deadline)
{
    for (;;) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            // The high bit marks events sent through SendEvent, which is how a clipboard owner
            // answers, so it is masked off before comparing.
            if ((event->response_type & 0x7F) == XCB_SELECTION_NOTIFY)
                return Reply<xcb_selection_notify_event_t>(reinterpret_cast<xcb_selection_notify_event_t*>(event));
            // Any other event is dropped and freed.
            std::free(event);
        }
        if (xcb_connection_has_error(c))
            return nullptr;
        // Truncating to whole milliseconds means that less than 1 ms left counts as none and ends
        // the wait.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return nullptr;
        // The result of poll is ignored: the loop drains events and checks the deadline again
        // whether data came or time ran out.
        pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left));
    }
}

}  // namespace

std::optional<std::string> readX11Clipboard(const char* display, std::chrono::milliseconds timeout,
                                            std::size_t maxBytes)
{
    // The deadline is fixed before connecting, so connecting and interning atoms use up part of
    // the timeout.
    const Clock::time_point deadline = Clock::now() + timeout;
    int screenNumber = 0;
    // xcb_connect sets screenNumber from the display name, for example 1 for ":0.1".
    const Connection c(xcb_connect(display, &screenNumber));
    if (xcb_connection_has_error(c.get()))
        return std::nullopt;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    // When the display has fewer screens than the number asks for, rem reaches 0 and nothing is
    // read.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0)
        return std::nullopt;

    // The owner writes its answer into a property of this 1×1 input-only window.
    const xcb_window_t window = xcb_generate_id(c.get());
    xcb_create_window(c.get(), XCB_COPY_FROM_PARENT, window, screens.data->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, screens.data->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = atom(c.get(), "CLIPBOARD");
    const xcb_atom_t utf8 = atom(c.get(), "UTF8_STRING");
    const xcb_atom_t target = atom(c.get(), "TQ_CLIPBOARD_TEXT");
    xcb_convert_selection(c.get(), window, clipboard, utf8, target, XCB_CURRENT_TIME);
    // Without the flush, the convert request could stay in xcb's buffer while awaitNotify waits
    // for its answer.
    xcb_flush(c.get());

    const auto notify = awaitNotify(c.get(), deadline);
    // A property of NONE means that no text came: either there is no owner, or the owner refused.
    if (!notify || notify->property == XCB_ATOM_NONE)
        return std::nullopt;
    // One byte more than allowed tells a text that is too long; a text sent in pieces (INCR) is
    // far longer than any value.
    const auto words = static_cast<std::uint32_t>(maxBytes / 4 + 1);
    // The property is deleted as it is read, and its length is given in 32-bit words. For maxBytes
    // 10 that is 3 words, so 12 bytes. A text of 11 or 12 bytes is read whole and rejected below,
    // and a longer one leaves bytes_after above 0.
    const Reply<xcb_get_property_reply_t> property(
        xcb_get_property_reply(c.get(), xcb_get_property(c.get(), 1, window, target, utf8, 0, words), nullptr));
    // This turns away an INCR answer or any other type, formats other than 8-bit, and text left
    // unread.
    if (!property || property->type != utf8 || property->format != 8 || property->bytes_after > 0)
        return std::nullopt;
    const auto length = static_cast<std::size_t>(xcb_get_property_value_length(property.get()));
    if (length > maxBytes)
        return std::nullopt;
    // The bytes are returned as they came, without checking them as UTF-8.
    return std::string(static_cast<const char*>(xcb_get_property_value(property.get())), length);
}

}  // namespace tq::ui
