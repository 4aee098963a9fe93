#pragma once

#include "Platform/Appearance/Appearance.h"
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

/// Pictures of the page in both appearances, at the smallest and at the first size of the settings window.
inline void savePagePictures(const ViewHarness& view, const QString& name) {
    for (const QSize size : {QSize(700, 620), QSize(780, 700)}) {
        view.window().resize(size);
        for (const auto& [scheme, suffix] : {std::pair{ColorScheme::light, "light"}, {ColorScheme::dark, "dark"}})
        {
            Appearance::shared().forceScheme(scheme);
            view.savePicture(QString("%1_%2x%3_%4").arg(name).arg(size.width()).arg(size.height()).arg(suffix));
        }
    }
    view.window().resize(700, 620);
}
