#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class DesktopShortcut;
class HotKeyManager;

/// The way to talk where the desktop gives no global shortcut, as the first-run test and the General page show it:
/// the command that the desktop's own shortcut runs, where to add that shortcut, and on GNOME a button that adds it.
class DesktopShortcutModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the page that shows it")
    /// The desktop gives no global shortcut, so this is the way.
    Q_PROPERTY(bool isNeeded READ isNeeded NOTIFY changed)
    Q_PROPERTY(QString command READ command CONSTANT)
    Q_PROPERTY(QString steps READ steps CONSTANT)
    Q_PROPERTY(bool canAddItself READ canAddItself CONSTANT)
    Q_PROPERTY(bool isAdded READ isAdded NOTIFY changed)
    Q_PROPERTY(QString addTitle READ addTitle NOTIFY changed)
    Q_PROPERTY(QString addHint READ addHint NOTIFY changed)
    /// What the last button did, or why it could not.
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(bool isCopied READ isCopied NOTIFY changed)

public:
    DesktopShortcutModel(DesktopShortcut& shortcut, HotKeyManager& hotKeys, QObject* parent = nullptr);

    bool isNeeded() const;
    static QString command();
    static QString steps();
    bool canAddItself() const { return m_canAddItself; }
    bool isAdded() const;
    QString addTitle() const;
    QString addHint() const;
    QString note() const { return m_note; }
    bool isCopied() const { return m_copiedTimer.isActive(); }

    Q_INVOKABLE void copyCommand();
    /// Adds GNOME's custom shortcut with the keys of the hold-to-talk shortcut, which the user can change there.
    Q_INVOKABLE void add();
    Q_INVOKABLE void remove();
    /// The user may have changed GNOME's shortcuts meanwhile.
    Q_INVOKABLE void shown();

Q_SIGNALS:
    void changed();

private:
    void setNote(const QString& note);

    DesktopShortcut& m_shortcut;
    HotKeyManager& m_hotKeys;
    bool m_canAddItself = false;
    QString m_note;
    QTimer m_copiedTimer;
};
