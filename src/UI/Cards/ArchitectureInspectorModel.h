/*
 * Gives QML the current website scaffold and one folder in it, with actions to select, open and
 * build. The getters derive their values from the state at each read, while the list of folder
 * identifiers and the busy flag are stored here.
 */
#pragma once

#include "Support/Observable.h"
#include "Support/StopScope.h"
#include "Tools/Files/FileResults.h"

#include <QtQml/qqmlregistration.h>
#include <qcoro/qcorotask.h>

class AppState;
class FileOrganizerService;
class Workspace;

/// The website scaffold and its selected folder, for `ArchitectureInspectorCard`.
class ArchitectureInspectorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QString projectName READ projectName NOTIFY changed)
    Q_PROPERTY(bool canApply READ canApply NOTIFY changed)
    Q_PROPERTY(QString failure READ failure NOTIFY changed)
    Q_PROPERTY(QString selectedFolderID READ selectedFolderID NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString explanation READ explanation NOTIFY changed)
    Q_PROPERTY(QString filesLine READ filesLine NOTIFY changed)
    Q_PROPERTY(QString firstFile READ firstFile NOTIFY changed)
    OBSERVABLE_READONLY(QStringList, folderIDs, setFolderIDs)
    OBSERVABLE_READONLY(bool, isBusy, setBusy, false)

public:
    // All three are kept by reference and have to outlive the model.
    ArchitectureInspectorModel(AppState& state, FileOrganizerService& organizer, Workspace& workspace);

    bool isPresent() const;
    QString projectName() const { return scaffold().rootDirectory.fileName(); }
    // Takes no account of isBusy; buildScaffold itself turns away a second run.
    bool canApply() const { return !scaffold().hasBeenApplied; }
    QString failure() const { return scaffold().failure; }
    // Goes through the resolved folder, so it names the first one when the state's selection
    // matches none.
    QString selectedFolderID() const { return selectedFolder().relativePath; }
    QString title() const { return selectedFolder().title; }
    QString explanation() const { return selectedFolder().explanation; }
    QString filesLine() const { return selectedFolder().files.join(", "); }
    // Empty for a folder without files, where first() would need one.
    QString firstFile() const { return selectedFolder().files.value(0); }

    Q_INVOKABLE void selectFolder(const QString& id);
    // Drops the returned task. QCoro starts it at once, and it carries on by itself after its
    // first wait.
    Q_INVOKABLE void apply() { buildScaffold(); }
    Q_INVOKABLE void openRoadmap();
    Q_INVOKABLE void openFolder();
    Q_INVOKABLE void openFirstFile();

Q_SIGNALS:
    void changed();

private:
    void refresh();
    WebsiteScaffoldPreview scaffold() const;
    ArchitectureFolder selectedFolder() const;
    QCoro::Task<> buildScaffold();

    AppState& m_state;
    FileOrganizerService& m_organizer;
    Workspace& m_workspace;
    StopScope m_lifetime;
};
