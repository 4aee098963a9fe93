/*
 * Declares a QML adapter that reads search hits from the application state and hands a chosen one
 * to the workspace. Both properties share one change signal.
 */
#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class Workspace;

/// The turn's documents, for `DocumentSearchListView`.
class DocumentListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

public:
    DocumentListModel(const AppState& state, Workspace& workspace);

    bool isPresent() const;
    /// `{fileName, extension, folder, snippet}` for each document.
    QVariantList rows() const;
    // The index is a position in rows(), which keeps the order of the hits.
    Q_INVOKABLE void reveal(int index);

Q_SIGNALS:
    void changed();

private:
    // Held by reference, so the state and the workspace must outlive this model.
    const AppState& m_state;
    Workspace& m_workspace;
};
