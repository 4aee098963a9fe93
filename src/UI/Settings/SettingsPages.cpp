/*
 * Holds one page per section in a map; adding a section again replaces its page.
 */
#include "UI/Settings/SettingsPages.h"

void SettingsPages::add(SettingsTab tab, QString view, Factory makeModel) {
    m_pages.insert_or_assign(tab, Page{std::move(view), std::move(makeModel)});
}

// The pointer leads into the map and stays valid when other sections are added.
const SettingsPages::Page* SettingsPages::page(SettingsTab tab) const {
    const auto found = m_pages.find(tab);
    return found == m_pages.end() ? nullptr : &found->second;
}
