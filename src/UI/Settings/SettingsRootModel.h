#pragma once

#include "UI/Account/AccountViewModel.h"
#include "UI/Account/BetaReviewViewModel.h"
#include "UI/Settings/NavigationModel.h"
#include "UI/Settings/SettingsPages.h"

class AppSettings;
class AppState;
class BrainManager;
class ModelServerCheck;
class HotKeyManager;

/// The settings window's header and the page of the selected section.
class SettingsRootModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(NavigationModel* nav READ nav CONSTANT)
    Q_PROPERTY(AccountViewModel* account READ account CONSTANT)
    Q_PROPERTY(BetaReviewViewModel* review READ review CONSTANT)
    Q_PROPERTY(QVariantList menuSections READ menuSections CONSTANT)
    Q_PROPERTY(QString activeModelName READ activeModelName NOTIFY brainChanged)
    Q_PROPERTY(bool isActiveModelReady READ isActiveModelReady NOTIFY brainChanged)
    /// The brain's version, and what keeps it from answering.
    Q_PROPERTY(QString activeModelStatus READ activeModelStatus NOTIFY brainChanged)
    Q_PROPERTY(QString keycapText READ keycapText NOTIFY keycapTextChanged)
    Q_PROPERTY(QString pageView READ pageView NOTIFY pageChanged)
    Q_PROPERTY(QUrl pageSource READ pageSource NOTIFY pageChanged)
    Q_PROPERTY(QObject* pageModel READ pageModel NOTIFY pageChanged)

public:
    struct Services {
        AppState& state;
        AppSettings& settings;
        BrainManager& brains;
        HotKeyManager& hotKeys;
        BetaReviewService& reviews;
        AccountAuthService& auth;
        Workspace& workspace;
        ModelServerCheck& server;
    };

    explicit SettingsRootModel(Services services, QObject* parent = nullptr);
    ~SettingsRootModel() override;

    const Services& services() const { return m_services; }
    SettingsPages& pages() { return m_pages; }
    NavigationModel* nav() { return &m_nav; }
    AccountViewModel* account() { return &m_account; }
    BetaReviewViewModel* review() { return &m_review; }

    static QVariantList menuSections();
    QString activeModelName() const;
    bool isActiveModelReady() const;
    QString activeModelStatus() const;
    QString keycapText() const;

    /// Such as "Settings/GeneralSettingsView"; empty for a section without a page.
    QString pageView() const { return m_pageView; }
    QUrl pageSource() const;
    QObject* pageModel() const { return m_pageModel.get(); }

    /// Whether the window is on screen; the page is told when this changes.
    void setShown(bool isShown);

    Q_INVOKABLE void openCommandBar() { Q_EMIT openCommandBarRequested(); }

Q_SIGNALS:
    void brainChanged();
    void keycapTextChanged();
    void pageChanged();
    void openCommandBarRequested();
    void showOnboardingRequested();

private:
    void buildPage();
    /// The selected brain is local, and no model server could be found to run it.
    bool lacksModelServer() const;
    void tellPage(const char* method) const;

    Services m_services;
    NavigationModel m_nav;
    SettingsPages m_pages;
    AccountViewModel m_account;
    BetaReviewViewModel m_review;
    std::optional<SettingsTab> m_pageTab;
    QString m_pageView;
    std::unique_ptr<QObject> m_pageModel;
    bool m_isShown = false;
};
