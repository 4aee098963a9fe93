#pragma once

#include <QQuickItem>
#include <QQuickWindow>

#include <memory>

/// Shows a view and works it as a user would. Items are found by their `objectName`.
class ViewHarness {
public:
    /// Makes a view such as "Cards/WeatherStrip". An item gets a window that follows its implicit size, unless a width
    /// or a height is among the properties.
    explicit ViewHarness(const QString& view, const QVariantMap& properties = {});

    /// The same for QML written in the test.
    static ViewHarness fromSource(const QByteArray& source, const QVariantMap& properties = {});

    /// Works a window that something else owns.
    explicit ViewHarness(QQuickWindow& window) : m_window(&window) {}

    QQuickWindow& window() const { return *m_window; }
    QObject& root() const { return *m_root; }

    /// The first visible item with that name, or null.
    QQuickItem* find(const QString& objectName) const;

    /// Every visible text, a line each.
    QString visibleText() const;

    /// Waits for the item to show, and clicks its centre.
    void click(const QString& objectName) const;
    void type(const QString& text) const;
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const;

    /// Saves the window as build/pictures/<name>.png, for people to look at, and returns the picture.
    QImage savePicture(const QString& name) const;

private:
    explicit ViewHarness(std::unique_ptr<QObject> root);

    std::unique_ptr<QQuickWindow> m_ownWindow;
    std::unique_ptr<QObject> m_root;
    QQuickWindow* m_window = nullptr;
};
