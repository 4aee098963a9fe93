#pragma once

#include "UI/Settings/SettingsRootModel.h"

#include <QQuickWindow>

/// Owns the one settings window. It is built on the first `show` and only hidden when closed, so that it comes
/// back with the section it had.
class SettingsWindowController : public QObject {
    Q_OBJECT

public:
    using Tab = SettingsTab;

    static constexpr QSize defaultSize{780, 700};
    static constexpr QSize minimumSize{700, 620};

    explicit SettingsWindowController(std::unique_ptr<SettingsRootModel> model, QObject* parent = nullptr);
    ~SettingsWindowController() override;

    SettingsRootModel& model() const { return *m_model; }
    NavigationModel& nav() const { return *m_model->nav(); }

    /// Null until the first `show`.
    QQuickWindow* window() const { return m_window.get(); }

    /// Selects the section when one is given, and brings the window to the front.
    void show(std::optional<Tab> tab = std::nullopt);

Q_SIGNALS:
    void showOnboarding();
    void openCommandBar();

private:
    void build();

    std::unique_ptr<SettingsRootModel> m_model;
    std::unique_ptr<QQuickWindow> m_window;
};
