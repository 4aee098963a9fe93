/*
 * A background thread opens its own connection to the X server, finds a window by process id,
 * sends it a ping message and times how long the same message takes to come back through the root
 * window. The constructor starts that thread; the destructor stops and joins it, prints waits
 * above 50 ms and merges the longest into one record shared by the probes of the process. A global
 * test environment prints that record once the tests have run. The first wait is stored apart and
 * never enters the record.
 */
#include "Journeys/StallProbe.h"

#include "TestSupport/Testing.h"

#include <QMutex>

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <memory>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

// A longest of 0 means that no stall has been recorded, and the summary then prints nothing.
struct Record {
    QMutex mutex;
    double longest = 0;
    QString journey;
};

// The static is built on first use, so the record exists whichever caller comes first.
Record& record() {
    static Record shared;
    return shared;
}

// XCB allocates replies with malloc and leaves them to the caller, hence free as the deleter.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&free)>;

// The 0 asks the server to create a name it does not know yet, so XCB_ATOM_NONE comes back only
// when the request itself fails.
xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr), &free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

// The ids are copied out, because the reply that holds them is freed on return. A window destroyed
// in the meantime gives an empty list.
std::vector<xcb_window_t> children(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr), &free);
    if (!tree)
        return {};
    const xcb_window_t* first = xcb_query_tree_children(tree.get());
    return {first, first + xcb_query_tree_children_length(tree.get())};
}

// Asks for one 32-bit item, so a valid answer is exactly 4 bytes long. A window without the
// property, or one already gone, gives 0.
qint64 ownerOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

/// A window of the program, hidden ones included: those are children of the root, shown ones children of their frame.
xcb_window_t windowOf(xcb_connection_t* connection, xcb_window_t root, qint64 pid, xcb_atom_t pidAtom) {
    for (const xcb_window_t top : children(connection, root)) {
        if (ownerOf(connection, top, pidAtom) == pid)
            return top;
        for (const xcb_window_t inner : children(connection, top))
            if (ownerOf(connection, inner, pidAtom) == pid)
                return inner;
    }
    return XCB_WINDOW_NONE;
}

// The server answers a request about a destroyed window with an error, which arrives here as a
// null reply.
bool exists(xcb_connection_t* connection, xcb_window_t window) {
    const Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr), &free);
    return reply != nullptr;
}

/// Tells, once the journeys are over, the longest stall that any of them saw.
class Summary : public testing::Environment {
    void TearDown() override {
        if (StallProbe::longestInAnyJourney() > 0)
            std::cout << "Longest main-thread stall in these journeys: " << StallProbe::longestInAnyJourney()
                      << " ms, in " << StallProbe::journeyWithLongestStall().toStdString() << '\n';
    }
};

// Registration happens during static initialization, before the tests run. GoogleTest owns the
// environment from then on and deletes it.
[[maybe_unused]] const auto* const summary = testing::AddGlobalTestEnvironment(new Summary);

} // namespace

// m_thread is the last member of the class, so the counters that run() writes are initialized
// before the thread starts.
StallProbe::StallProbe(qint64 pid) : m_thread([this, pid](const std::stop_token& stop) { run(stop, pid); }) {}

StallProbe::~StallProbe() {
    m_thread.request_stop();
    // Joining first makes the counters final before they are read below.
    m_thread.join();
    if (m_pings == 0)
        return;
    // There is no current test when a probe is destroyed outside one; the journey is then an empty
    // name.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const QString journey = test ? QString("%1.%2").arg(test->test_suite_name(), test->name()) : QString();
    if (firstAnswer() > 50)
        std::cout << "The first answer, as the window first drew, took " << firstAnswer() << " ms in "
                  << journey.toStdString() << '\n';
    if (longestStall() > 50)
        std::cout << "A main-thread stall of " << longestStall() << " ms in " << journey.toStdString() << '\n';
    Record& shared = record();
    const QMutexLocker lock(&shared.mutex);
    // Only a strictly longer stall replaces the record, so of two stalls of 80 ms the earlier
    // journey stays. A probe with a single answer has a longest stall of 0 and changes nothing.
    if (longestStall() > shared.longest) {
        shared.longest = longestStall();
        shared.journey = journey;
    }
}

double StallProbe::longestInAnyJourney() {
    const QMutexLocker lock(&record().mutex);
    return record().longest;
}

QString StallProbe::journeyWithLongestStall() {
    const QMutexLocker lock(&record().mutex);
    return record().journey;
}

void StallProbe::run(const std::stop_token& stop, qint64 pid) {
    using namespace std::chrono_literals;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    // Even a failed connection has to be released with xcb_disconnect, so the guard stands before
    // the error check.
    const auto disconnect = qScopeGuard([connection] { xcb_disconnect(connection); });
    if (xcb_connection_has_error(connection))
        return;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t protocols = atom(connection, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(connection, "_NET_WM_PING");
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    // The answer is sent to the root, to whoever listens there for changes to its children.
    const quint32 mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The server keeps an event mask for each client, so this leaves the window manager's own
    // selection on the root alone.
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);

    quint32 serial = 0;
    xcb_window_t target = XCB_WINDOW_NONE;
    while (!stop.stop_requested()) {
        if (target == XCB_WINDOW_NONE) {
            target = windowOf(connection, root, pid, pidAtom);
            if (target == XCB_WINDOW_NONE) {
                std::this_thread::sleep_for(50ms);
                continue;
            }
        }
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = target;
        message.type = protocols;
        message.data.data32[0] = ping;
        // A new serial for each ping keeps a late answer to an earlier one from ending the current
        // wait.
        message.data.data32[1] = ++serial;
        message.data.data32[2] = target;
        const auto sent = Clock::now();
        // With an empty event mask the server delivers the event to the client that created the
        // window.
        xcb_send_event(connection, 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
        xcb_flush(connection);

        // Only one ping is under way at a time, so a stall of 300 ms shows up as one long wait and
        // not as many shorter ones.
        bool answered = false;
        while (!answered && !stop.stop_requested()) {
            std::unique_ptr<xcb_generic_event_t, decltype(&free)> event(xcb_poll_for_event(connection), &free);
            if (!event) {
                if (xcb_connection_has_error(connection))
                    return;
                // A window that went away never answers: look for another one.
                if (Clock::now() - sent > 1s && !exists(connection, target)) {
                    // The outer loop now searches again, and since answered is still false, this
                    // wait is not counted.
                    target = XCB_WINDOW_NONE;
                    break;
                }
                // An arriving event ends the poll early, so the 5 ms do not coarsen the
                // measurement; they only limit how long a stop request goes unnoticed.
                pollfd descriptor{.fd = xcb_get_file_descriptor(connection), .events = POLLIN, .revents = 0};
                ::poll(&descriptor, 1, 5);
                continue;
            }
            // The top bit marks events sent by another client, as the answer is, so it is masked
            // off before comparing.
            if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
                continue;
            const auto* reply = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
            answered = reply->data.data32[0] == ping && reply->data.data32[1] == serial;
        }
        if (!answered)
            continue;
        const qint64 waited = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - sent).count();
        // The probe starts as the window first shows, and Qt draws a window's first frame holding the main thread.
        if (m_pings == 0)
            m_firstAnswerMicroseconds = waited;
        else
            m_longestMicroseconds = std::max(m_longestMicroseconds.load(), waited);
        // Counted after the wait is stored, so whoever sees a count above 0 also finds the first
        // answer in place.
        ++m_pings;
        // The pace is counted from the sending: after a wait of 3 ms it sleeps 7 ms, and after one
        // above 10 ms the next ping goes out at once.
        std::this_thread::sleep_until(sent + 10ms);
    }
}
