/*
 * Runs an Xvfb server as a child process and acts as the window manager for programs shown on it.
 * start reads the display number from the server's output and keeps it in name_, which environment
 * hands to the programs and closeWindowOf connects to, so start has to succeed first.
 * closeWindowOf finds the program's window by process id and title, sends it a close request and
 * polls until it is hidden. The helpers take a missing X reply as none, empty or false.
 */
#include "VirtualDisplay.h"

#include "WaitFor.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace OrvTest {

namespace {

const int StartTimeoutMs = 10000;

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// xcb allocates replies with malloc and leaves them to the caller; a null reply is held as null.
template <typename Reply>
ReplyPointer<Reply> owned(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // false asks the server to create an atom that it does not know yet.
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, uint16_t(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

bool isShown(xcb_connection_t *connection, xcb_window_t window)
{
    const auto attributes =
        owned(xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr));
    return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool belongsTo(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t pidAtom, qint64 processId)
{
    const auto property = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    // A window without the property, or with one of another type, yields a value of length 0, so
    // the length is checked before the four bytes are read.
    return property && xcb_get_property_value_length(property.get()) == 4 &&
           *static_cast<const quint32 *>(xcb_get_property_value(property.get())) == processId;
}

// The window's title as Qt sets it (UTF-8).
QString titleOf(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t nameAtom)
{
    const auto property = owned(xcb_get_property_reply(
        connection, xcb_get_property(connection, false, window, nameAtom, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
        nullptr));
    if (!property)
        return QString();
    return QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(property.get())),
                             xcb_get_property_value_length(property.get()));
}

// The shown top-level window that the process names as its own, of title
// unless that is empty; none when there is none.
xcb_window_t shownWindowOf(xcb_connection_t *connection, xcb_window_t root, qint64 processId, const QString &title)
{
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    const xcb_atom_t nameAtom = atom(connection, "_NET_WM_NAME");
    const auto tree = owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    // Looks at direct children of the root alone: with no window manager to put frames around
    // them, the programs' top-level windows are found there.
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (belongsTo(connection, children[i], pidAtom, processId) && isShown(connection, children[i]) &&
            (title.isEmpty() || titleOf(connection, children[i], nameAtom) == title))
            return children[i];
    }
    return XCB_WINDOW_NONE;
}

void requestClose(xcb_connection_t *connection, xcb_window_t window)
{
    // The ICCCM close request: a WM_PROTOCOLS message with WM_DELETE_WINDOW in its first data word
    // and a time in the second. With an empty event mask the X server delivers it to the client
    // that created the window.
    xcb_client_message_event_t event = {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom(connection, "WM_PROTOCOLS");
    event.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&event));
    xcb_flush(connection);
}

} // namespace

VirtualDisplay::~VirtualDisplay()
{
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        server_.waitForFinished(10000);
    }
}

bool VirtualDisplay::start(QString *error)
{
    // The server picks a free display number and writes it on stdout.
    server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                           QStringLiteral("0"), QStringLiteral("1024x768x24"),
                                           QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    QByteArray number;
    // Output may arrive in pieces, so the newline marks the number as complete: 1 may be the start
    // of 12. A server that ends early stops the wait before the timeout.
    waitFor([&] {
        number += server_.readAllStandardOutput();
        return number.endsWith('\n') || server_.state() == QProcess::NotRunning;
    }, StartTimeoutMs);
    if (!number.endsWith('\n')) {
        *error = QStringLiteral("Xvfb did not start: %1").arg(server_.errorString());
        return false;
    }
    name_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

QProcessEnvironment VirtualDisplay::environment() const
{
    // Starts empty: the result holds these three variables and none of the test's own environment.
    QProcessEnvironment variables;
    variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    variables.insert(QStringLiteral("DISPLAY"), name_);
    variables.insert(QLatin1String(GlIntegrationVariable), QLatin1String(NoGlIntegration));
    return variables;
}

bool VirtualDisplay::closeWindowOf(qint64 processId, int timeoutMs, const QString &title)
{
    xcb_connection_t *connection = xcb_connect(name_.toLatin1().constData(), nullptr);
    // xcb_connect returns an object even when it fails, and that must be released too, so the
    // closer is set up before the error check.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> closer(connection, &xcb_disconnect);
    if (xcb_connection_has_error(connection))
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_window_t window = XCB_WINDOW_NONE;
    if (!waitFor([&] { return (window = shownWindowOf(connection, root, processId, title)) != XCB_WINDOW_NONE; },
                 timeoutMs))
        return false;
    requestClose(connection, window);
    // A destroyed window gives no attributes reply and so counts as hidden. This wait gets the
    // full timeoutMs again, so a call can take about twice that.
    return waitFor([&] { return !isShown(connection, window); }, timeoutMs);
}

} // namespace OrvTest
