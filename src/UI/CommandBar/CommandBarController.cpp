/*
 * Builds the bar's panel and view once, then keeps the window in step with its content and with
 * the visibility flag in `AppState`. `show` and `hide` change both the window and the flag, and
 * `isShown` wants both to agree. Height flows from the view to the panel whenever the view's
 * implicit height changes.
 */
#include "UI/CommandBar/CommandBarController.h"

#include "Settings/AppSettings.h"
#include "UI/Design/DS.h"
#include "UI/Design/ExposeFrames.h"
#include "UI/Host/Views.h"

#include <QCursor>
#include <QScreen>

CommandBarController::CommandBarController(std::unique_ptr<CommandBarModel> model, const AppSettings& settings)
    : m_model(std::move(model)), m_settings(settings) {}

void CommandBarController::build() {
    if (m_panel)
        return;
    m_panel = std::make_unique<FloatingPanel>();
    m_view = Views::create<QQuickItem>("CommandBar/CommandBarView", {{"model", QVariant::fromValue(m_model.get())}});
    if (!m_view)
        qFatal("The command bar's view could not be made.");
    m_panel->setTitle("Velmora Command Bar");
    ExposeFrames::holdBackContent(*m_panel, *m_view);
    // `hostReview` may have run before there was a view; it then left only the pointer, which is
    // applied here.
    if (m_review)
        m_view->setProperty("review", QVariant::fromValue(m_review));
    followContentHeight();
    m_panel->create();

    connect(m_view.get(), &QQuickItem::implicitHeightChanged, this, &CommandBarController::followContentHeight);
    connect(m_panel.get(), &FloatingPanel::escaped, m_model.get(), &CommandBarModel::dismiss);
    connect(m_panel.get(), &FloatingPanel::resignedKey, this, [this] {
        // While a turn is running, losing the keyboard does not hide the bar, whatever the
        // setting.
        if (!m_model->state().isBusy() &&
            m_settings.commandBarDismissBehavior() == CommandBarDismissBehavior::clickOutsideWhenIdle)
            hide();
    });
}

void CommandBarController::show(bool makeKey) {
    build();
    // A bar that is already shown stays where it is, even if the cursor has moved to another
    // screen.
    if (!isShown())
        position();
    m_panel->present(makeKey);
    m_model->state().setPanelVisible(true);
}

void CommandBarController::hide() {
    if (!m_model->state().isPanelVisible())
        return;
    m_model->state().setPanelVisible(false);
    if (m_panel)
        m_panel->hide();
}

bool CommandBarController::isShown() const {
    return m_panel && m_panel->isVisible() && m_model->state().isPanelVisible();
}

void CommandBarController::hostReview(BetaReviewViewModel& review) {
    m_review = &review;
    if (m_view)
        m_view->setProperty("review", QVariant::fromValue(&review));
    const auto follow = [this, &review] { review.setCommandBarShown(m_model->state().isPanelVisible()); };
    connect(&m_model->state(), &AppState::isPanelVisibleChanged, &review, follow);
    connect(&review, &BetaReviewViewModel::hostChanged, this, [this, &review] {
        if (review.showsInCommandBar()) {
            build();
            m_panel->present(true);
        }
    });
    // The signal reports only later changes, so the present value is passed on once by hand.
    follow();
}

// Centres the bar on the cursor's screen, 18% down its available area: at a height of 1000, the
// top edge lies 180 below the area's top. Without any screen the panel keeps its place.
void CommandBarController::position() {
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    m_panel->place(area.topLeft() +
                   QPoint((area.width() - DS::Size::commandBarWidth) / 2, qRound(0.18 * area.height())));
}

// A view that has no height yet is skipped, so the panel is not given an empty size.
void CommandBarController::followContentHeight() {
    if (const int height = qRound(m_view->implicitHeight()); height > 0)
        m_panel->setFixedSize({DS::Size::commandBarWidth, height});
}
