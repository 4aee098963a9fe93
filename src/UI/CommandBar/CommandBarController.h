#pragma once

#include "UI/Account/BetaReviewViewModel.h"
#include "UI/CommandBar/CommandBarModel.h"
#include "UI/CommandBar/FloatingPanel.h"

/// Owns the command bar's window: places it, sizes it to its content, shows it and hides it.
class CommandBarController : public QObject {
    Q_OBJECT

public:
    /// The window and its view are built by `build`, or by the first `show`.
    CommandBarController(std::unique_ptr<CommandBarModel> model, const AppSettings& settings);

    /// Builds the bar, hidden, so that the first press of the shortcut does not wait for it. The program does it once
    /// its first window is on screen, which comes sooner for it.
    void build();

    /// Its signals tell what the user asks for.
    CommandBarModel& model() const { return *m_model; }
    FloatingPanel& panel() {
        build();
        return *m_panel;
    }

    void show(bool makeKey);
    void hide();
    bool isShown() const;

    /// Lets the bar show the review sheet when no other window does. The bar takes the keyboard while it shows it.
    void hostReview(BetaReviewViewModel& review);

private:
    void position();
    void followContentHeight();

    std::unique_ptr<CommandBarModel> m_model;
    const AppSettings& m_settings;
    BetaReviewViewModel* m_review = nullptr;
    std::unique_ptr<FloatingPanel> m_panel;
    std::unique_ptr<QQuickItem> m_view;
};
