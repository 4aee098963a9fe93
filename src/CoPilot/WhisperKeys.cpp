#include "CoPilot/WhisperKeys.h"

#include "Support/Log.h"

#include <QGuiApplication>
#include <QKeyEvent>

LOG_CATEGORY(lcWhisperKeys, "copilot")

namespace {

constexpr quint32 tabKey = 48;
constexpr quint32 returnKey = 36;

QString labelOf(const HotKeyCombo& combo) {
    return combo.keycapLabels().join("");
}

} // namespace

WhisperKeys::WhisperKeys(ShortcutFactory makeShortcut)
    : m_makeShortcut(std::move(makeShortcut)), m_acceptLabel(labelOf(acceptCandidates().first())) {}

WhisperKeys::~WhisperKeys() {
    remove();
}

QList<HotKeyCombo> WhisperKeys::acceptCandidates() {
    return {{tabKey, HotKeyCombo::option},
            {tabKey, HotKeyCombo::control | HotKeyCombo::option},
            {returnKey, HotKeyCombo::option}};
}

void WhisperKeys::install() {
    remove();
    m_isInstalled = true;
    QCoreApplication::instance()->installEventFilter(this);
    grabAcceptKey(m_grabbing.token());
}

void WhisperKeys::remove() {
    m_grabbing.stop();
    if (m_shortcut)
        m_shortcut->ungrab();
    if (std::exchange(m_isInstalled, false))
        QCoreApplication::instance()->removeEventFilter(this);
}

QCoro::Task<> WhisperKeys::grabAcceptKey(std::stop_token stop) {
    if (!m_shortcut && m_makeShortcut) {
        m_shortcut = m_makeShortcut();
        if (m_shortcut)
            connect(m_shortcut.get(), &GlobalShortcut::pressed, this, &WhisperKeys::accept);
    }
    if (!m_shortcut)
        co_return;
    for (const HotKeyCombo& combo : acceptCandidates()) {
        const auto chord = combo.chord();
        if (!chord)
            continue;
        const auto grabbed = co_await m_shortcut->grab(*chord);
        if (stop.stop_requested())
            co_return;
        if (grabbed) {
            if (std::exchange(m_toldLabel, labelOf(combo)) != labelOf(combo))
                qCInfo(lcWhisperKeys).noquote() << "Accept the co-pilot's offers with" << labelOf(combo) + '.';
            setAcceptLabel(labelOf(combo));
            co_return;
        }
    }
    qCInfo(lcWhisperKeys) << "No global accept key is free; the pill's Organize button still works.";
    setAcceptLabel(labelOf(acceptCandidates().first()));
}

void WhisperKeys::setAcceptLabel(const QString& label) {
    if (std::exchange(m_acceptLabel, label) != label)
        Q_EMIT acceptLabelChanged();
}

bool WhisperKeys::eventFilter(QObject* watched, QEvent* event) {
    // Only the window's own event, since every item on the way to the focus sees it too.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::AltModifier)) {
        Q_EMIT accept();
        return true;
    }
    if (key->key() == Qt::Key_Escape) {
        Q_EMIT dismiss();
        return true;
    }
    return false;
}
