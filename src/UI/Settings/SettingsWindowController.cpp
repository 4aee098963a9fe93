/*
 * Builds the settings window around a model it owns and brings it to the front on request. The
 * window's visibility drives the model's `setShown`, and through it the building and telling of
 * pages. Two of the model's requests are passed on as signals of this class.
 */
#include "UI/Settings/SettingsWindowController.h"

#include "UI/Host/Views.h"

#include <QScreen>

SettingsWindowController::SettingsWindowController(std::unique_ptr<SettingsRootModel> model, QObject* parent)
    : QObject(parent), m_model(std::move(model)) {
    connect(m_model.get(), &SettingsRootModel::showOnboardingRequested, this,
            &SettingsWindowController::showOnboarding);
    connect(m_model.get(), &SettingsRootModel::openCommandBarRequested, this,
            &SettingsWindowController::openCommandBar);
}

SettingsWindowController::~SettingsWindowController() {
    // The view goes before the models it shows.
    m_window.reset();
}

void SettingsWindowController::show(std::optional<Tab> tab) {
    // Selecting comes first: a hidden model builds no page yet, so `setShown` later builds just
    // the one for this section.
    if (tab)
        nav().select(*tab);
    if (!m_window)
        build();
    // When `build` fails the section stays selected, and the next `show` tries again.
    if (!m_window)
        return;
    if (m_window->visibility() == QWindow::Minimized)
        m_window->showNormal();
    m_window->show();
    m_window->raise();
    m_window->requestActivate();
}

void SettingsWindowController::build() {
    m_window = Views::create<QQuickWindow>("Settings/SettingsWindow", {{"model", QVariant::fromValue(m_model.get())}});
    if (!m_window)
        return;
    m_window->setTitle("Velmora — AI Companion Studio");
    m_window->setMinimumSize(minimumSize);
    m_window->resize(defaultSize);
    if (const QScreen* screen = m_window->screen()) {
        const QRect area = screen->availableGeometry();
        // Moves from the centre to the top left corner: a 780 by 700 window starts 390 to the left
        // and 350 above.
        m_window->setPosition(area.center() - QPoint(defaultSize.width() / 2, defaultSize.height() / 2));
    }
    // `show` makes the window visible only after this connection, so the first appearance reaches
    // the model too.
    connect(m_window.get(), &QWindow::visibleChanged, m_model.get(),
            [this](bool isVisible) { m_model->setShown(isVisible); });
}
