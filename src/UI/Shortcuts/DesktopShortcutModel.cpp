#include "UI/Shortcuts/DesktopShortcutModel.h"

#include "Input/DesktopShortcut.h"
#include "Input/HotKeyManager.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace std::chrono_literals;

DesktopShortcutModel::DesktopShortcutModel(DesktopShortcut& shortcut, HotKeyManager& hotKeys, QObject* parent)
    : QObject(parent),
      m_shortcut(shortcut),
      m_hotKeys(hotKeys),
      m_canAddItself(DesktopShortcut::whyNotAddable().isEmpty()) {
    m_copiedTimer.setSingleShot(true);
    m_copiedTimer.setInterval(2s);
    connect(&m_copiedTimer, &QTimer::timeout, this, &DesktopShortcutModel::changed);
    connect(&shortcut, &DesktopShortcut::isAddedChanged, this, &DesktopShortcutModel::changed);
    connect(&hotKeys, &HotKeyManager::offersNoGlobalShortcutChanged, this, &DesktopShortcutModel::changed);
    connect(&hotKeys, &HotKeyManager::comboChanged, this, &DesktopShortcutModel::changed);
}

bool DesktopShortcutModel::isNeeded() const {
    return m_hotKeys.offersNoGlobalShortcut();
}

QString DesktopShortcutModel::command() {
    return DesktopShortcut::command();
}

QString DesktopShortcutModel::steps() {
    return DesktopShortcut::steps();
}

bool DesktopShortcutModel::isAdded() const {
    return m_shortcut.isAdded();
}

QString DesktopShortcutModel::addTitle() const {
    return "Add " + m_hotKeys.combo().display() + " for Me";
}

QString DesktopShortcutModel::addHint() const {
    return "Adds a custom shortcut, " + m_hotKeys.combo().display() +
           ", to GNOME's keyboard settings that runs this command. You can change its keys there.";
}

void DesktopShortcutModel::copyCommand() {
    QGuiApplication::clipboard()->setText(command());
    m_copiedTimer.start();
    Q_EMIT changed();
}

void DesktopShortcutModel::add() {
    const auto added = m_shortcut.add(m_hotKeys.combo());
    setNote(added ? "Added to GNOME's custom shortcuts. Press " + m_hotKeys.combo().display() +
                        " once to talk, and again to send."
                  : added.error().message);
}

void DesktopShortcutModel::remove() {
    const auto removed = m_shortcut.remove();
    setNote(removed ? "Removed from GNOME's custom shortcuts." : removed.error().message);
}

void DesktopShortcutModel::shown() {
    m_shortcut.refresh();
}

void DesktopShortcutModel::setNote(const QString& note) {
    m_note = note;
    Q_EMIT changed();
}
