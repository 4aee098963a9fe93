/*
 * Declares a QML adapter over an optional plan in the application state. The small getters derive
 * their values from a fresh preview() on each read, so they agree with the state without being
 * synchronised. The busy flag is the exception: it belongs to the model and has a signal of its
 * own.
 */
#pragma once

#include "Support/Observable.h"
#include "Support/StopScope.h"
#include "Tools/Files/FileResults.h"

#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AppState;
class FileOrganizerService;

/// The plan for tidying a folder, for `FileOrganizationTreeCard`.
class FileOrganizationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QString folderName READ folderName NOTIFY changed)
    Q_PROPERTY(int moveCount READ moveCount NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QString notice READ notice NOTIFY changed)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY changed)
    Q_PROPERTY(QVariantList before READ before NOTIFY changed)
    Q_PROPERTY(QVariantList after READ after NOTIFY changed)
    Q_PROPERTY(QVariantList insights READ insights NOTIFY changed)
    OBSERVABLE_READONLY(bool, isBusy, setBusy, false)

public:
    FileOrganizationModel(AppState& state, FileOrganizerService& organizer);

    bool isPresent() const;
    QString folderName() const { return preview().targetDirectory.fileName(); }
    int moveCount() const { return static_cast<int>(preview().operations.size()); }
    // False for a plan that was applied already and for one with no operations, which covers the
    // default plan used when none is present.
    bool canApply() const { return !preview().hasBeenApplied && moveCount() > 0; }
    bool canUndo() const { return preview().canUndo; }
    QString summary() const { return preview().summaryText; }
    QString notice() const { return preview().notice; }
    // Counts all files, while before() stops at five: with 12 files this is 12 beside five rows.
    int fileCount() const { return static_cast<int>(preview().beforeFiles.size()); }

    /// `{text, extension}` for the first five files, and for every group.
    QVariantList before() const;
    QVariantList after() const;
    /// `{fileName, insight, folder}` for the first four files that have an insight.
    QVariantList insights() const;

    // The returned task is dropped on purpose: a QCoro task starts at once and runs to its end
    // without its handle.
    Q_INVOKABLE void apply() { applyShownPlan(); }
    Q_INVOKABLE void undo() { undoLastMove(); }

Q_SIGNALS:
    void changed();

private:
    // Returns a copy, which stays valid when the state changes.
    OrganizationPreview preview() const;
    QCoro::Task<> applyShownPlan();
    QCoro::Task<> undoLastMove();

    // Not const, unlike in the models that only read the state, because a finished apply or undo
    // writes its result back.
    AppState& m_state;
    FileOrganizerService& m_organizer;
    // Gives out the tokens that both coroutines check on resuming, before they touch the model
    // again.
    StopScope m_lifetime;
};
