/*
 * Watches a folder tree through inotify and reports each burst of changes as one signal. Starting
 * opens the descriptor and gives folders a watch each; the notifier then drives the reading of
 * events, which keeps the map from watch to path current and starts the burst timer. When the root
 * goes or events were lost, the tree is watched anew, or a folder above it is watched until the
 * root is back.
 */
#include "Platform/FolderEvents/FolderEvents.h"

#include "Support/Log.h"

#include <QDirIterator>
#include <QFileInfo>

#include <sys/inotify.h>
#include <unistd.h>

LOG_CATEGORY(lcFolderEvents, "folderevents")

namespace {

constexpr uint32_t contentsMask = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_CLOSE_WRITE | IN_ATTRIB |
                                  IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;
constexpr uint32_t returnMask = IN_CREATE | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

bool isFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

} // namespace

FolderEvents::FolderEvents(std::chrono::milliseconds latency) {
    m_burst.setSingleShot(true);
    m_burst.setInterval(latency);
    connect(&m_burst, &QTimer::timeout, this, &FolderEvents::changed);
}

FolderEvents::~FolderEvents() {
    stop();
}

Result<> FolderEvents::start(const QString& folder) {
    stop();
    // Non-blocking, so that the read loop in readEvents ends once the queue is empty instead of
    // hanging the event loop.
    m_descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_descriptor < 0)
        return fail(Failure::unavailable(QString("Folder changes cannot be watched: %1").arg(strerror(errno))));
    m_root = QFileInfo(folder).absoluteFilePath();
    // The root gets its watch before its subfolders are listed, so one created in between is
    // either listed or reported.
    if (!isFolder(m_root) || !watchFolder(m_root)) {
        stop();
        return fail(m_root + " cannot be watched.");
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_descriptor, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FolderEvents::readEvents);
    watchTree(m_root);
    return {};
}

void FolderEvents::stop() {
    m_burst.stop();
    // The notifier goes before the descriptor it listens on. Closing the descriptor drops its
    // watches, so none is removed singly.
    m_notifier.reset();
    if (m_descriptor >= 0)
        close(std::exchange(m_descriptor, -1));
    m_folders.clear();
    m_parentWatch = -1;
    m_hasWarnedOfLimit = false;
}

bool FolderEvents::watchFolder(const QString& folder) {
    const int watch = inotify_add_watch(m_descriptor, QFile::encodeName(folder).constData(), contentsMask);
    if (watch >= 0) {
        // inotify returns the old number for a folder it already watches, so when a subfolder is
        // renamed within the tree, this replaces its path.
        m_folders.insert(watch, folder);
        return true;
    }
    if (errno == ENOSPC && !std::exchange(m_hasWarnedOfLimit, true))
        qCWarning(lcFolderEvents).noquote()
            << "The desktop's limit on watched folders is reached; changes deep inside" << m_root
            << "may go unseen. Raise fs.inotify.max_user_watches to see them all.";
    return false;
}

/// The folders below, each once, without following links.
void FolderEvents::watchTree(const QString& folder) {
    QDirIterator below(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (below.hasNext()) {
        // A folder that vanished meanwhile is passed over. Once the limit has been met, a failure
        // ends the walk, as further folders would most likely fail too.
        if (!watchFolder(below.next()) && m_hasWarnedOfLimit)
            return;
    }
}

void FolderEvents::readEvents() {
    alignas(inotify_event) char buffer[16 * 1024];
    bool isGone = false;
    bool mustRescan = false;
    for (ssize_t length; (length = read(m_descriptor, buffer, sizeof buffer)) > 0;) {
        for (const char* at = buffer; at < buffer + length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            at += sizeof(inotify_event) + event->len;
            const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
            // The kernel dropped events, so new folders may have been missed and the map can only
            // be trusted after a full rescan.
            if (event->mask & IN_Q_OVERFLOW) {
                mustRescan = true;
            } else if (event->wd == m_parentWatch) {
                mustRescan = true; // A folder on the way back, or the one above went too.
                continue;
            } else if (event->mask & IN_IGNORED) {
                // Watches removed by rearm or watchForReturn also report here. They have left the
                // map by then, so they cannot pass for the root.
                isGone = isGone || m_folders.value(event->wd) == m_root;
                m_folders.remove(event->wd);
                continue;
            } else if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                isGone = isGone || m_folders.value(event->wd) == m_root;
            } else if ((event->mask & IN_ISDIR) && (event->mask & (IN_CREATE | IN_MOVED_TO))) {
                const QString folder = m_folders.value(event->wd) + '/' + name;
                if (watchFolder(folder))
                    watchTree(folder);
            }
            changeSeen();
        }
    }
    // Left until the queue is read, since both calls replace the watches that the events above are
    // matched against.
    if (isGone)
        watchForReturn();
    else if (mustRescan)
        rearm();
}

void FolderEvents::changeSeen() {
    // A running timer is not restarted, or steady changes would put the signal off for ever. With
    // a latency of 500 ms, changes at 0 and 300 ms give one signal at 500 ms.
    if (!m_burst.isActive())
        m_burst.start();
}

/// Starts afresh on the folder, or waits for it when it is not there.
void FolderEvents::rearm() {
    changeSeen();
    for (auto watch = m_folders.keyBegin(); watch != m_folders.keyEnd(); ++watch)
        inotify_rm_watch(m_descriptor, *watch);
    if (m_parentWatch >= 0)
        inotify_rm_watch(m_descriptor, std::exchange(m_parentWatch, -1));
    m_folders.clear();
    m_hasWarnedOfLimit = false;
    if (isFolder(m_root) && watchFolder(m_root))
        watchTree(m_root);
    else
        watchForReturn();
}

void FolderEvents::watchForReturn() {
    changeSeen();
    for (auto watch = m_folders.keyBegin(); watch != m_folders.keyEnd(); ++watch)
        inotify_rm_watch(m_descriptor, *watch);
    m_folders.clear();
    if (m_parentWatch >= 0)
        inotify_rm_watch(m_descriptor, std::exchange(m_parentWatch, -1));
    if (isFolder(m_root)) {
        rearm();
        return;
    }
    // The nearest folder above that exists; a new folder there may be the way back.
    for (QString above = QFileInfo(m_root).path(); m_parentWatch < 0; above = QFileInfo(above).path()) {
        // With /a/b/c as the root and b gone too, /a is watched. When b appears, readEvents calls
        // rearm, which ends here again and moves the watch to /a/b.
        if (isFolder(above))
            m_parentWatch = inotify_add_watch(m_descriptor, QFile::encodeName(above).constData(), returnMask);
        if (above == "/")
            break;
    }
}
