#pragma once

#include "Input/HotKeyCombo.h"
#include "Support/StopScope.h"

#include <QObject>

#include <functional>
#include <memory>

/// The pill's keys while it shows. Option-Tab accepts and Escape dismisses whenever one of our windows has the
/// keyboard. Window managers keep Option-Tab for themselves, so accepting also takes a global shortcut: Option-Tab
/// where the desktop lets it go, else the first free one of a few near it. Escape is never taken from other windows.
class WhisperKeys : public QObject {
    Q_OBJECT

public:
    using ShortcutFactory = std::function<std::unique_ptr<GlobalShortcut>()>;

    /// Without a factory only our own windows' keys work.
    explicit WhisperKeys(ShortcutFactory makeShortcut);
    ~WhisperKeys() override;

    void install();
    void remove();

    /// "⌥Tab", or the global one when Option-Tab is not free.
    const QString& acceptLabel() const { return m_acceptLabel; }

    /// In the order they are tried.
    static QList<HotKeyCombo> acceptCandidates();

Q_SIGNALS:
    void accept();
    void dismiss();
    void acceptLabelChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> grabAcceptKey(std::stop_token stop);
    void setAcceptLabel(const QString& label);

    ShortcutFactory m_makeShortcut;
    std::unique_ptr<GlobalShortcut> m_shortcut;
    bool m_isInstalled = false;
    QString m_acceptLabel;
    QString m_toldLabel; ///< The global key that the log last named.
    StopScope m_grabbing;
};
