#pragma once

#include "UI/Settings/SettingsTab.h"

#include <QQmlEngine>

/// Which section the settings window shows. Every change of section goes through `select`. It lives in memory only.
class NavigationModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the settings window")
    Q_PROPERTY(QString selectedTitle READ selectedTitle NOTIFY selectedTabChanged)
    Q_PROPERTY(QString selectedSymbol READ selectedSymbol NOTIFY selectedTabChanged)
    Q_PROPERTY(bool isMenuTabSelected READ isMenuTabSelected NOTIFY selectedTabChanged)
    /// The selected section's place in the navigation menu, or -1.
    Q_PROPERTY(int menuIndex READ menuIndex NOTIFY selectedTabChanged)

public:
    using Tab = SettingsTab;

    explicit NavigationModel(QObject* parent = nullptr) : QObject(parent) {}

    Tab selectedTab() const { return m_selectedTab; }
    /// The section of the navigation menu that was chosen last.
    Tab lastNavTab() const { return m_lastNavTab; }

    void select(Tab tab);

    /// By the section's title, such as "Select Models"; an unknown title changes nothing.
    Q_INVOKABLE void selectTitle(const QString& title);

    QString selectedTitle() const { return rawValue(m_selectedTab); }
    QString selectedSymbol() const { return symbolName(m_selectedTab); }
    bool isMenuTabSelected() const { return isInNavigationMenu(m_selectedTab); }
    int menuIndex() const;

Q_SIGNALS:
    void selectedTabChanged();

private:
    Tab m_selectedTab = Tab::general;
    Tab m_lastNavTab = Tab::brain;
};
