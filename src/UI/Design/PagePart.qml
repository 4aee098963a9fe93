import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A part of a `FormPage`, made from its file once the page has shown `frame` frames. The part gets the page as `page`.
/// `view` is resolved against this file: name it with `Qt.resolvedUrl`.
Loader {
    required property FormPage page
    required property int frame
    required property url view
    readonly property bool isDue: page.shownFrames >= frame

    Layout.fillWidth: true
    onIsDueChanged: if (isDue) setSource(view, { page: page })
}
