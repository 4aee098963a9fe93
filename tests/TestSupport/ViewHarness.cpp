/*
 * Puts a QML view in a real window, and finds, reads, clicks and photographs what is in it. The
 * constructors end with a shown, exposed and laid-out window, whether the view is a window itself
 * or an item that needs one. Lookups walk the tree of visible items afresh at each call, so no
 * item pointers are kept between them. Input is sent to the window rather than to an item, and so
 * takes the same route through focus and stacking as a user's.
 */
#include "TestSupport/ViewHarness.h"

#include "TestSupport/Testing.h"
#include "UI/Host/Views.h"

#include <QDir>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QTest>

#include <optional>
#include <stdexcept>
#include <utility>

namespace {

// A hidden item ends the walk for its whole subtree. Parents are listed before their children, so
// when names repeat, `find` returns an ancestor before its descendant.
void collectVisible(QQuickItem* item, QList<QQuickItem*>& items) {
    if (!item->isVisible())
        return;
    items.append(item);
    for (QQuickItem* child : item->childItems())
        collectVisible(child, items);
}

QList<QQuickItem*> visibleItems(const QQuickWindow& window) {
    QList<QQuickItem*> items;
    collectVisible(window.contentItem(), items);
    return items;
}

} // namespace

ViewHarness::ViewHarness(const QString& view, const QVariantMap& properties)
    : ViewHarness(Views::createObject(view, properties)) {}

ViewHarness ViewHarness::fromSource(const QByteArray& source, const QVariantMap& properties) {
    QQmlComponent component(&Views::engine());
    component.setData(source, QUrl("qrc:/Test.qml"));
    // A component with errors gives a null root. The errors are reported on the next line, before
    // the constructor throws.
    std::unique_ptr<QObject> root(component.isReady() ? component.createWithInitialProperties(properties) : nullptr);
    EXPECT_FALSE(component.isError()) << component.errorString();
    return ViewHarness(std::move(root));
}

ViewHarness::ViewHarness(std::unique_ptr<QObject> root)
    : m_root(std::move(root)), m_window(qobject_cast<QQuickWindow*>(m_root.get())) {
    if (auto* item = qobject_cast<QQuickItem*>(m_root.get())) {
        m_ownWindow = std::make_unique<QQuickWindow>();
        m_window = m_ownWindow.get();
        // This sets only the visual parent; `m_root` still owns the item. It is declared after
        // `m_ownWindow`, so the item is destroyed before the window.
        item->setParentItem(m_window->contentItem());
        // The window is kept at least one pixel each way: an item of 300 by 0 gets a window of 300
        // by 1. The lambda holds the item and window themselves and not the harness.
        const auto fit = [item, window = m_window] { window->resize(item->size().toSize().expandedTo({1, 1})); };
        QObject::connect(item, &QQuickItem::widthChanged, m_window, fit);
        QObject::connect(item, &QQuickItem::heightChanged, m_window, fit);
        fit();
    }
    // Reached with a null root, or with one that is neither a window nor an item.
    if (!m_window)
        throw std::runtime_error("The view could not be made.");
    m_window->show();
    m_window->requestActivate();
    EXPECT_TRUE(waitUntil([this] { return m_window->isExposed(); }));
    m_window->grabWindow(); // Lays everything out.
}

QQuickItem* ViewHarness::find(const QString& objectName) const {
    const auto items = visibleItems(*m_window);
    const auto found = std::ranges::find(items, objectName, &QObject::objectName);
    return found == items.end() ? nullptr : *found;
}

QString ViewHarness::visibleText() const {
    QStringList texts;
    for (const QQuickItem* item : visibleItems(*m_window)) {
        // The classes are matched by name, as Qt keeps their C++ types in private headers; the
        // text is read as a property for the same reason.
        if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput"))
            texts.append(item->property("text").toString());
    }
    return texts.join('\n');
}

void ViewHarness::click(const QString& objectName) const {
    ASSERT_TRUE(waitUntil([&] { return find(objectName) != nullptr; })) << "Nothing visible is named " << objectName;
    // A change of layout can take more than one frame to settle: a sheet that grows is centred again, and what it holds
    // is laid out again at the next frame. The item is clicked where two frames in a row put it.
    std::optional<QPoint> at;
    for (int frame = 0; frame < 5; ++frame) {
        m_window->grabWindow();
        QCoreApplication::processEvents();
        const QQuickItem* item = find(objectName);
        ASSERT_NE(item, nullptr) << objectName << " went away";
        const QPoint now = item->mapToScene(item->boundingRect().center()).toPoint();
        // `at` starts empty, so the first frame never matches and at least two are drawn. Centres
        // of (50,40), (50,60) and (50,60) stop at the third frame. If nothing settles within five,
        // the last position is clicked.
        if (std::exchange(at, now) == now)
            break;
    }
    QTest::mouseClick(m_window, Qt::LeftButton, {}, *at);
}

void ViewHarness::type(const QString& text) const {
    for (const QChar character : text) {
        // Qt's key codes for Latin letters equal their upper-case characters, so 'a' is sent as
        // Key_A, while the text of the event keeps the case that was asked for.
        const auto key = static_cast<Qt::Key>(character.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, m_window, key, QString(character), {});
    }
}

void ViewHarness::press(Qt::Key key, Qt::KeyboardModifiers modifiers) const {
    QTest::keyClick(m_window, key, modifiers);
}

QImage ViewHarness::savePicture(const QString& name) const {
    m_window->grabWindow();
    QCoreApplication::processEvents(); // The window follows the layout's new size.
    const QImage picture = m_window->grabWindow();
    QDir().mkpath(Sandbox::buildPath("pictures"));
    EXPECT_TRUE(picture.save(Sandbox::buildPath("pictures/" + name + ".png")));
    return picture;
}
