#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AppState;
class Workspace;

/// The turn's web sources, for `CitationPillsRow`.
class CitationPillsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QVariantList citations READ citations NOTIFY changed)

public:
    CitationPillsModel(const AppState& state, Workspace& workspace);

    bool isPresent() const;

    /// `{domain, help}` for each pill.
    QVariantList citations() const;

    /// Opens the source in the browser, if it is a web page.
    Q_INVOKABLE void openCitation(int index);

Q_SIGNALS:
    void changed();

private:
    const AppState& m_state;
    Workspace& m_workspace;
};
