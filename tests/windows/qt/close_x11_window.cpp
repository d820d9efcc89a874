// Waits for a viewable top-level X11 window with the given title and asks it to close
// the way a window manager's close box does: a WM_DELETE_WINDOW client
// message. Exit code 0 once the window is gone, 1 if it did not appear or go in time.
//
// usage: close_x11_window TITLE TIMEOUT_MS

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

template <class T>
using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::string Title(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                  xcb_atom_t type) {
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    if (!reply) return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            static_cast<std::size_t>(xcb_get_property_value_length(reply.get()))};
}

// A user can only close a window that is on the screen; a request sent while
// the program is still setting the window up may go unanswered.
bool IsViewable(xcb_connection_t* connection, xcb_window_t window) {
    XcbReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window),
                                        nullptr),
        &std::free);
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// Searches the whole tree: a window manager reparents each top-level window
// into a frame of its own, so it is a grandchild of the root, not a child.
xcb_window_t FindWindow(xcb_connection_t* connection, xcb_window_t parent,
                        const std::string& title) {
    const xcb_atom_t netWmName = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, parent), nullptr), &std::free);
    if (!tree) return XCB_WINDOW_NONE;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (IsViewable(connection, children[i]) &&
            (Title(connection, children[i], netWmName, utf8) == title ||
             Title(connection, children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING) == title)) {
            return children[i];
        }
        if (const xcb_window_t found = FindWindow(connection, children[i], title)) return found;
    }
    return XCB_WINDOW_NONE;
}

void SendDeleteWindow(xcb_connection_t* connection, xcb_window_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = Atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(connection);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: close_x11_window TITLE TIMEOUT_MS\n");
        return 2;
    }
    const std::string title = argv[1];
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::atoi(argv[2]));
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // A close request that reaches Qt right after the window appears can stay
    // queued until some other event wakes the program; here, with no window
    // manager and no user, none comes. So the request is repeated, as a user
    // would click the close box again, until the window is gone.
    bool sent = false;
    int status = 1;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const xcb_window_t window = FindWindow(connection, root, title)) {
            SendDeleteWindow(connection, window);
            sent = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        } else if (sent) {
            status = 0;
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (status != 0) {
        std::fprintf(stderr, sent ? "window \"%s\" did not go\n" : "no window \"%s\" appeared\n",
                     title.c_str());
    }
    xcb_disconnect(connection);
    return status;
}
