/*
 * Lists the X11 window manager's top-level clients and iconifies them over a private xcb
 * connection, or does nothing when Qt does not run on xcb. CreateDesktopWindows picks the
 * implementation by Qt's platform name; XcbDesktopWindows interns its atoms once at construction
 * and reads each window's title, process ID, transient owner and map state on every listing.
 * MinimizeOthers sweeps the list once. StartedWindowMinimizer keeps watched process IDs, each with
 * a count of polls left, minimises their new windows on each Poll and remembers those window IDs
 * until every watch has ended.
 */
#include "platform/desktop_windows.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tickmind {

namespace {

// Chosen off xcb: an empty list means MinimizeOthers and StartedWindowMinimizer::Poll minimise
// nothing.
class NoDesktopWindows final : public DesktopWindows {
  public:
    std::vector<WindowInfo> TopLevelWindows() override { return {}; }
    void Minimize(std::uint64_t) override {}
};

// EWMH and ICCCM through a connection of our own, so nothing depends on Qt's private X handle.
class XcbDesktopWindows final : public DesktopWindows {
  public:
    XcbDesktopWindows() {
        int screenNumber = 0;
        m_connection = xcb_connect(nullptr, &screenNumber);
        // On a failed connection m_root and every atom stay NONE, so Usable() is false and both
        // public calls return at once; the destructor still disconnects it.
        if (xcb_connection_has_error(m_connection)) return;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_connection));
        // Steps the roots iterator to the screen number xcb_connect reported; with fewer screens
        // than that, m_root stays NONE.
        for (int i = 0; i < screenNumber && it.rem; ++i)
            xcb_screen_next(&it);
        if (it.rem) m_root = it.data->root;
        m_clientList = Atom("_NET_CLIENT_LIST");
        m_netWmName = Atom("_NET_WM_NAME");
        m_utf8 = Atom("UTF8_STRING");
        m_netWmPid = Atom("_NET_WM_PID");
        m_changeState = Atom("WM_CHANGE_STATE");
    }
    ~XcbDesktopWindows() override { xcb_disconnect(m_connection); }
    XcbDesktopWindows(const XcbDesktopWindows&) = delete;
    XcbDesktopWindows& operator=(const XcbDesktopWindows&) = delete;

    std::vector<WindowInfo> TopLevelWindows() override {
        std::vector<WindowInfo> list;
        if (!Usable() || m_clientList == XCB_ATOM_NONE) return list;
        const std::string clients = Property(m_root, m_clientList, XCB_ATOM_WINDOW);
        // The property is an array of 32-bit window IDs; integer division drops a trailing partial
        // entry, so 20 bytes give 5 windows.
        const std::size_t count = clients.size() / sizeof(xcb_window_t);
        for (std::size_t i = 0; i < count; ++i) {
            xcb_window_t window = 0;
            // memcpy because the string's bytes need not be aligned for xcb_window_t.
            std::memcpy(&window, clients.data() + i * sizeof(xcb_window_t), sizeof(window));
            list.push_back(Describe(window));
        }
        return list;
    }

    void Minimize(std::uint64_t id) override {
        if (!Usable() || m_changeState == XCB_ATOM_NONE) return;
        // ICCCM: a client asks the window manager to iconify by this message to the root.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        // The message names the window to iconify but is sent to the root, where the window
        // manager listens.
        event.window = static_cast<xcb_window_t>(id);
        event.type = m_changeState;
        event.data.data32[0] = 3; // IconicState
        // With propagate 0 and the substructure redirect and notify masks, the event goes to
        // whoever selected those on the root, which is the window manager.
        xcb_send_event(m_connection, 0, m_root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(m_connection);
    }

  private:
    bool Usable() const { return m_root != XCB_WINDOW_NONE && !xcb_connection_has_error(m_connection); }

    // Blocks for one round trip. only_if_exists is 1, so a name no client has interned yet gives
    // NONE instead of a new atom; without _NET_CLIENT_LIST, TopLevelWindows stays empty.
    xcb_atom_t Atom(const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection,
            xcb_intern_atom(m_connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return atom;
    }

    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
        // Enough for any title or client list; longer values are cut.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, 1u << 16), nullptr);
        std::string value;
        if (reply) {
            const int length = xcb_get_property_value_length(reply);
            if (length > 0) value.assign(static_cast<const char*>(xcb_get_property_value(reply)), length);
            std::free(reply);
        }
        return value;
    }

    WindowInfo Describe(xcb_window_t window) {
        WindowInfo info;
        info.id = window;
        info.title = Property(window, m_netWmName, m_utf8);
        // The older WM_NAME is asked for with any type, for windows that set no UTF-8
        // _NET_WM_NAME.
        if (info.title.empty()) info.title = Property(window, XCB_ATOM_WM_NAME, XCB_GET_PROPERTY_TYPE_ANY);
        const std::string pid = Property(window, m_netWmPid, XCB_ATOM_CARDINAL);
        // Only the first 32-bit value is used; a missing or short property leaves pid at 0.
        if (pid.size() >= sizeof(std::uint32_t)) {
            std::uint32_t value = 0;
            std::memcpy(&value, pid.data(), sizeof(value));
            info.pid = value;
        }
        const std::string owner = Property(window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
        if (owner.size() >= sizeof(xcb_window_t)) {
            xcb_window_t ownerWindow = 0;
            std::memcpy(&ownerWindow, owner.data(), sizeof(ownerWindow));
            // A WM_TRANSIENT_FOR holding None does not count as an owner.
            info.owned = ownerWindow != XCB_WINDOW_NONE;
        }
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
            m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
        if (attributes) {
            // Only viewable windows count; an unmapped or already iconified window is skipped
            // later.
            info.visible = attributes->map_state == XCB_MAP_STATE_VIEWABLE;
            std::free(attributes);
        }
        return info;
    }

    xcb_connection_t* m_connection = nullptr;
    xcb_window_t m_root = XCB_WINDOW_NONE;
    xcb_atom_t m_clientList = XCB_ATOM_NONE;
    xcb_atom_t m_netWmName = XCB_ATOM_NONE;
    xcb_atom_t m_utf8 = XCB_ATOM_NONE;
    xcb_atom_t m_netWmPid = XCB_ATOM_NONE;
    xcb_atom_t m_changeState = XCB_ATOM_NONE;
};

} // namespace

std::unique_ptr<DesktopWindows> CreateDesktopWindows() {
    if (QGuiApplication::platformName() == QLatin1String("xcb")) return std::make_unique<XcbDesktopWindows>();
    return std::make_unique<NoDesktopWindows>();
}

// There is no minimise animation to switch off or desktop drawing to freeze here: the window
// manager animates (or not) as the user set it up.
void MinimizeOthers(DesktopWindows& windows, pid_t ownPid) {
    for (const WindowInfo& window : windows.TopLevelWindows()) {
        // A window whose pid is 0 can never match ownPid, so it is minimised when the other tests
        // pass.
        if (!window.visible || window.owned || window.title.empty()) continue;
        if (window.pid != 0 && window.pid == static_cast<std::int64_t>(ownPid)) continue;
        windows.Minimize(window.id);
    }
}

void StartedWindowMinimizer::Watch(std::int64_t pid, int polls) {
    // A non-positive pid or poll count is ignored; watching the same pid twice adds two entries.
    if (pid > 0 && polls > 0) m_watches.push_back({pid, polls});
}

bool StartedWindowMinimizer::Poll() {
    if (m_watches.empty()) return false;
    for (const WindowInfo& window : m_windows.TopLevelWindows()) {
        // Only a mapped window can be iconified; an owned one follows its owner.
        if (!window.visible || window.owned || window.pid <= 0) continue;
        const bool watched = std::any_of(m_watches.begin(), m_watches.end(),
                                         [&](const Watched& w) { return w.pid == window.pid; });
        // A window already minimised during the current watches is left alone, even if the user
        // restored it.
        if (!watched || std::find(m_minimized.begin(), m_minimized.end(), window.id) != m_minimized.end())
            continue;
        m_windows.Minimize(window.id);
        m_minimized.push_back(window.id);
    }
    // Every Poll uses up one poll of each watch: Watch(pid, 3) looks on three Polls, the third
    // erases it and returns false when no other watch is left.
    for (Watched& w : m_watches)
        --w.pollsLeft;
    std::erase_if(m_watches, [](const Watched& w) { return w.pollsLeft <= 0; });
    // The remembered IDs are dropped only when no watch remains.
    if (m_watches.empty()) m_minimized.clear();
    return !m_watches.empty();
}

} // namespace tickmind
