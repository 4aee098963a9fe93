import QtQuick
import QtQuick.Layouts
import Velmora.Design

/// A card's section label, title and subtitle, centred.
ColumnLayout {
    id: root

    required property string section
    required property string title
    required property string subtitle

    spacing: DS.Space.xxs
    Layout.maximumWidth: 400
    Layout.alignment: Qt.AlignHCenter

    TextLabel {
        Layout.alignment: Qt.AlignHCenter
        text: root.section.toUpperCase()
        font.pixelSize: DS.Typo.sectionHeader.pixelSize
        font.weight: DS.Typo.sectionHeader.weight
        font.family: DS.Typo.sectionHeader.family
        font.letterSpacing: 0.6
        color: DS.Color.secondary
    }
    TextLabel {
        Layout.alignment: Qt.AlignHCenter
        Layout.topMargin: 2
        text: root.title
        font.pixelSize: DS.Typo.title.pixelSize
        font.weight: DS.Typo.title.weight
        font.family: DS.Typo.title.family
        font.letterSpacing: -0.4
    }
    TextLabel {
        Layout.fillWidth: true
        Layout.maximumWidth: 400
        text: root.subtitle
        wraps: true
        horizontalAlignment: Text.AlignHCenter
        color: DS.Color.secondary
    }
}
