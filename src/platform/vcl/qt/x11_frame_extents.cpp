/*
 * Asks the X11 window manager for a window's frame and polls for the answer. RequestFrameExtents
 * first checks that a running manager lists the request as supported, since otherwise it would
 * wait out the whole deadline for nothing. The request goes to the root window as a client
 * message; the answer appears as a property on the window itself. The calling thread is blocked
 * throughout.
 */
#include "platform/vcl/qt/x11_frame_extents.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace vcl::qt {

namespace {

// Long enough for a busy window manager, short enough that a silent one
// cannot keep the window from showing for more than a moment.
constexpr std::chrono::milliseconds kAnswerDeadline{500};
constexpr std::chrono::milliseconds kPollInterval{2};

// xcb allocates replies with malloc, so they are released with free, not delete.
template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    // The 0 lets the server create an atom that does not exist yet.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<std::uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                    xcb_atom_t property, xcb_atom_t type) {
    const ReplyPtr<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr),
        &std::free);
    // A missing property has format 0 and a failed request has no reply; both come out as an empty
    // vector.
    if (!reply || reply->format != 32) return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes make four values.
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// A window manager is running when the root names its check window and that
// window names itself; a property left behind by one that ended does not count.
bool WindowManagerAnswersFrameRequests(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = Atom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto checkWindow = Property(connection, root, check, XCB_ATOM_WINDOW);
    if (checkWindow.size() != 1) return false;
    // If the check window is gone, this read comes back empty and the comparison fails.
    if (Property(connection, checkWindow[0], check, XCB_ATOM_WINDOW) != checkWindow) return false;
    const auto supported =
        Property(connection, root, Atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    return std::find(supported.begin(), supported.end(), request) != supported.end();
}

void SendFrameRequest(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // With these masks the event reaches the client that manages the root's children, the window
    // manager, rather than the window's owner.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    // xcb buffers requests; this sends the message out now.
    xcb_flush(connection);
}

}  // namespace

std::optional<QMargins> RequestFrameExtents(QWindow& window) {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return std::nullopt;
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (!WindowManagerAnswersFrameRequests(connection, root)) return std::nullopt;

    // Creates the native window if there is none yet, without showing it, so that the manager has
    // an id to answer for.
    const auto id = static_cast<xcb_window_t>(window.winId());
    SendFrameRequest(connection, root, id);
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    // The steady clock keeps the deadline right when the system time is changed.
    const auto deadline = std::chrono::steady_clock::now() + kAnswerDeadline;
    do {
        // left, right, top, bottom
        const auto frame = Property(connection, id, extents, XCB_ATOM_CARDINAL);
        // Until the manager answers, the vector is normally empty. QMargins takes left, top,
        // right, bottom, so 4, 6, 30, 8 from the property becomes QMargins(4, 30, 6, 8).
        if (frame.size() == 4) {
            return QMargins(static_cast<int>(frame[0]), static_cast<int>(frame[2]),
                            static_cast<int>(frame[1]), static_cast<int>(frame[3]));
        }
        std::this_thread::sleep_for(kPollInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

}  // namespace vcl::qt
