/*
 * Keeps the selected section and, beside it, the last one that belongs to the navigation menu;
 * both ways of selecting end in `select`.
 */
#include "UI/Settings/NavigationModel.h"

void NavigationModel::select(Tab tab) {
    if (isInNavigationMenu(tab))
        m_lastNavTab = tab;
    // The new tab is stored before the signal, so slots read the new value; selecting the same tab
    // again emits nothing.
    if (std::exchange(m_selectedTab, tab) != tab)
        Q_EMIT selectedTabChanged();
}

void NavigationModel::selectTitle(const QString& title) {
    if (const auto tab = fromRawValue<Tab>(title))
        select(*tab);
}

int NavigationModel::menuIndex() const {
    const auto found = std::ranges::find(navigationMenuTabs, m_selectedTab);
    return found == navigationMenuTabs.end() ? -1 : static_cast<int>(found - navigationMenuTabs.begin());
}
