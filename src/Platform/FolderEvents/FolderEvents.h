#pragma once

#include "Support/Result.h"

#include <QHash>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <memory>

/// Tells when anything changes in a folder or below it, once per burst of changes. It costs nothing while the
/// folder is quiet: the kernel wakes it only for a change.
///
/// A folder that is deleted or replaced is watched again once a folder of its name is back. Where the desktop's
/// limit on watches is reached, the folders that could be watched still are, the folder itself always.
class FolderEvents : public QObject {
    Q_OBJECT

public:
    /// The first change of a burst is told this long after it happened.
    explicit FolderEvents(std::chrono::milliseconds latency);
    ~FolderEvents() override;

    /// Stops any earlier watch first. Fails when the folder cannot be watched at all.
    Result<> start(const QString& folder);
    void stop();
    bool isRunning() const { return m_notifier != nullptr; }

    /// Folders watched; fewer than there are when the limit was reached.
    qsizetype watchedFolderCount() const { return m_folders.size(); }

Q_SIGNALS:
    void changed();

private:
    void readEvents();
    void watchTree(const QString& folder);
    bool watchFolder(const QString& folder);
    void rearm();
    void watchForReturn();
    void changeSeen();

    int m_descriptor = -1;
    std::unique_ptr<QSocketNotifier> m_notifier;
    QString m_root;
    int m_parentWatch = -1; ///< While the folder is gone: the nearest folder above it that exists.
    QHash<int, QString> m_folders;
    bool m_hasWarnedOfLimit = false;
    QTimer m_burst;
};
