#pragma once

#include "UI/Cards/QuickLookModel.h"

class AppState;
class PhotoSearcherService;
class Workspace;

/// The turn's photos, for `PhotoQuickLookGridView`.
class PhotoGridModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Handed in by the command bar")
    Q_PROPERTY(bool isPresent READ isPresent NOTIFY changed)
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    OBSERVABLE_READONLY(int, selectedIndex, setSelectedIndex, -1)

public:
    PhotoGridModel(const AppState& state, PhotoSearcherService& searcher, Workspace& workspace);

    bool isPresent() const;
    /// `{filename, formattedDate}` for each photo.
    QVariantList tiles() const;
    /// Apart from the tiles, since QML drops a QImage that lies inside a list.
    Q_INVOKABLE QVariant thumbnail(int index) const;

    /// Selects the photo and opens Quick Look on it.
    Q_INVOKABLE void select(int index);
    /// Opens Quick Look on the selected photo, or else on the first.
    Q_INVOKABLE void preview();
    Q_INVOKABLE void reveal(int index);

    QuickLookModel& quickLook() { return m_quickLook; }

Q_SIGNALS:
    void changed();

private:
    const AppState& m_state;
    PhotoSearcherService& m_searcher;
    Workspace& m_workspace;
    QuickLookModel m_quickLook;
};
