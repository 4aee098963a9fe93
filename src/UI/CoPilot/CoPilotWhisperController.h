#pragma once

#include "UI/CoPilot/WhisperBarModel.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <optional>

class AlwaysOnCoPilotService;

/// The co-pilot's pill on screen: a small window that floats above the others and never takes the keyboard, so typing
/// goes on where it was. Whoever makes it hands it the co-pilot's `presented` and `hidden`.
class CoPilotWhisperController : public QObject {
    Q_OBJECT

public:
    static constexpr QSize pillSize{390, 46};

    explicit CoPilotWhisperController(AlwaysOnCoPilotService& coPilot);
    ~CoPilotWhisperController() override;

    /// Where the pill goes in this area of the screen: at the top right, or centred under the anchor.
    static QRect frameFor(const QRect& visibleArea, std::optional<QRect> anchor);

    void show(std::optional<QRect> anchor);
    void hide();

    QQuickWindow& panel() { return *m_panel; }

private:
    Q_SLOT void finishHiding();

    WhisperBarModel m_model;
    std::unique_ptr<QQuickWindow> m_panel;
    std::unique_ptr<QQuickItem> m_view;
    bool m_isShown = false;
};
