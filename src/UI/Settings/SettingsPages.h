#pragma once

#include "UI/Settings/SettingsTab.h"

#include <QObject>

#include <functional>
#include <map>
#include <memory>

/// What the settings window shows for each section: a view, such as "Settings/GeneralSettingsView", and a factory
/// for its model. The view has `required property <ModelType> model`. A page is built afresh, model and view, each
/// time its section is selected, and dropped when another one is.
///
/// A model may have the invokable methods `pageShown()` and `pageHidden()`: they run when the page comes on screen
/// (also when the window is shown again) and when it leaves it (also when the window is closed).
class SettingsPages {
public:
    using Factory = std::function<std::unique_ptr<QObject>()>;

    struct Page {
        QString view;
        Factory makeModel;
    };

    void add(SettingsTab tab, QString view, Factory makeModel);

    /// Null for a section without a page.
    const Page* page(SettingsTab tab) const;

private:
    std::map<SettingsTab, Page> m_pages;
};
