/*
 * Joins the services' signals into the header's properties and keeps one page, a model and a view
 * name, for the selected section. A change of section, or the window coming on screen, leads to
 * `buildPage`, which swaps the page only while the window is shown. `m_pageTab` records the
 * section the current page was built for, and `tellPage` passes showing and hiding on to the
 * page's model.
 */
#include "UI/Settings/SettingsRootModel.h"

#include "Brain/Local/BrainManager.h"
#include "Brain/Local/ModelServerCheck.h"
#include "Input/HotKeyManager.h"
#include "Settings/AppSettings.h"

SettingsRootModel::SettingsRootModel(Services services, QObject* parent)
    : QObject(parent),
      m_services(services),
      m_account(services.auth),
      m_review(services.reviews, services.auth, services.workspace) {
    // Three sources share one signal, as the name, readiness and status of the model each draw on
    // more than one of them.
    connect(&services.settings, &AppSettings::selectedBrainChanged, this, &SettingsRootModel::brainChanged);
    connect(&services.brains, &BrainManager::statusChanged, this, &SettingsRootModel::brainChanged);
    connect(&services.server, &ModelServerCheck::changed, this, &SettingsRootModel::brainChanged);
    connect(&services.hotKeys, &HotKeyManager::keysChanged, this, &SettingsRootModel::keycapTextChanged);
    connect(&m_nav, &NavigationModel::selectedTabChanged, this, &SettingsRootModel::buildPage);
}

// The members still live while this body runs, so the page hears `pageHidden` before its model is
// destroyed.
SettingsRootModel::~SettingsRootModel() {
    if (m_isShown)
        tellPage("pageHidden");
}

QVariantList SettingsRootModel::menuSections() {
    QVariantList sections;
    for (const SettingsTab tab : navigationMenuTabs)
        sections.append(QVariantMap{{"value", rawValue(tab)}, {"title", rawValue(tab)}, {"symbol", symbolName(tab)}});
    return sections;
}

QString SettingsRootModel::activeModelName() const {
    const QString selected = displayName(m_services.settings.selectedBrain());
    const auto standIn = m_services.brains.standIn();
    return standIn ? standIn->name + " in place of " + selected : selected;
}

bool SettingsRootModel::isActiveModelReady() const {
    return m_services.brains.isAvailable() && !lacksModelServer();
}

QString SettingsRootModel::activeModelStatus() const {
    const QString status = m_services.brains.statusLine();
    return lacksModelServer() ? status + " · " + m_services.server.problemLine() : status;
}

bool SettingsRootModel::lacksModelServer() const {
    // A brain that isn't local never lacks a server, so a missing one neither makes it unready nor
    // adds to its status.
    return isLocal(m_services.settings.selectedBrain()) && m_services.server.isMissing();
}

QString SettingsRootModel::keycapText() const {
    return m_services.hotKeys.keysToPress().join(' ');
}

QUrl SettingsRootModel::pageSource() const {
    return m_pageView.isEmpty() ? QUrl() : QUrl("qrc:/qt/qml/Velmora/" + m_pageView + ".qml");
}

void SettingsRootModel::setShown(bool isShown) {
    // Stands before the early return, so the review model is told on each call, even when nothing
    // changed.
    m_review.setSettingsShown(isShown);
    // The new value must be stored before `buildPage` is called below, which does nothing while
    // `m_isShown` is false.
    if (std::exchange(m_isShown, isShown) == isShown)
        return;
    if (isShown)
        m_services.server.refresh(); // The engine may have come or gone since the window was last open.
    // The section may have changed while the window was hidden, or no page was built yet: an empty
    // `m_pageTab` differs from every tab. `buildPage` then sends `pageShown` itself, hence the
    // either-or.
    if (isShown && m_pageTab != m_nav.selectedTab())
        buildPage();
    else
        tellPage(isShown ? "pageShown" : "pageHidden");
}

void SettingsRootModel::buildPage() {
    const SettingsTab tab = m_nav.selectedTab();
    if (m_pageTab == tab || !m_isShown)
        return;
    if (m_pageModel)
        tellPage("pageHidden");
    m_pageTab = tab;

    // The old view goes before its model: the view is let go of first, and both are deleted later in that order.
    std::unique_ptr<QObject> previous = std::move(m_pageModel);
    const SettingsPages::Page* page = m_pages.page(tab);
    m_pageModel = page ? page->makeModel() : nullptr;
    // A factory that returns null leaves the view name empty too, so that no view is loaded
    // without its model.
    m_pageView = page && m_pageModel ? page->view : QString();
    // The tab, model and view name are all new by now, as bindings read them during this signal.
    Q_EMIT pageChanged();
    if (previous) {
        previous->setParent(this); // So that it goes with the window should no event loop run again.
        previous.release()->deleteLater();
    }
    tellPage("pageShown");
}

void SettingsRootModel::tellPage(const char* method) const {
    if (!m_pageModel)
        return;
    const QMetaObject* meta = m_pageModel->metaObject();
    // The meta-object lists methods by signature, so "pageShown" is looked up as "pageShown()".
    // Without the check, Qt would log a warning for a model that lacks the method.
    if (meta->indexOfMethod(QByteArray(method) + "()") >= 0)
        QMetaObject::invokeMethod(m_pageModel.get(), method);
}
