#pragma once

#include "Platform/Appearance/Appearance.h"
#include "TestSupport/Testing.h"
#include "TestSupport/ViewHarness.h"

/// A settings page in a window of the settings window's smallest size, with the model it was made for.
inline ViewHarness showPage(const QString& view, QObject& model) {
    Appearance::shared().forceReducedMotion(true);
    return ViewHarness::fromSource(QString(R"(import QtQuick
           import Velmora.Design
           import Velmora.Settings
           Window {
               id: window
               required property var pageModel
               width: 700; height: 620; color: DS.Color.window
               %1 { anchors.fill: parent; model: window.pageModel }
           })")
                                       .arg(view)
                                       .toUtf8(),
                                   {{"pageModel", QVariant::fromValue(&model)}});
}

/// Scrolls every area round the item until it is in sight.
inline void bringIntoSight(const ViewHarness& view, const QString& objectName) {
    ASSERT_TRUE(waitUntil([&] { return view.find(objectName) != nullptr; })) << "Nothing is named " << objectName;
    view.window().grabWindow(); // Lays everything out.
    QQuickItem* item = view.find(objectName);
    for (QQuickItem* area = item->parentItem(); area; area = area->parentItem()) {
        if (!area->inherits("QQuickFlickable"))
            continue;
        const QRectF box = item->mapRectToItem(area, item->boundingRect());
        const qreal contentY = area->property("contentY").toReal();
        if (box.top() < 0)
            area->setProperty("contentY", contentY + box.top());
        else if (box.bottom() > area->height())
            area->setProperty("contentY", contentY + box.bottom() - area->height());
    }
}

inline void clickInSight(const ViewHarness& view, const QString& objectName) {
    bringIntoSight(view, objectName);
    view.click(objectName);
}

/// Pictures of the page in both appearances, at the smallest and at the first size of the settings window: of its
/// top, or of where the item is.
inline void savePagePictures(const ViewHarness& view, const QString& name, const QString& objectName = {}) {
    for (const QSize size : {QSize(700, 620), QSize(780, 700)}) {
        view.window().resize(size);
        view.window().contentItem()->childItems().first()->setProperty("contentY", 0);
        if (!objectName.isEmpty())
            bringIntoSight(view, objectName);
        for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "light"}, {ColorScheme::dark, "dark"}}) {
            Appearance::shared().forceScheme(scheme);
            view.savePicture(QString("%1_%2x%3_%4").arg(name).arg(size.width()).arg(size.height()).arg(suffix));
        }
    }
    view.window().resize(700, 620);
    // The window takes its size back a moment later; what is clicked next must be where the page has settled.
    EXPECT_TRUE(waitUntil([&] { return view.window().contentItem()->childItems().first()->height() == 620; }));
}
