import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Velmora.Design
import Velmora.Mascot

Window {
    id: root

    /// What Velmora is, and how to talk to it here.
    property string about

    title: "About Velmora"
    width: 320
    height: 250
    minimumWidth: 320
    maximumWidth: 320
    minimumHeight: 250
    maximumHeight: 250
    flags: Qt.Dialog
    color: DS.Color.window

    ColumnLayout {
        anchors.centerIn: parent
        spacing: DS.Space.xs
        focus: true
        Keys.onEscapePressed: root.close()

        MascotMedallion { Layout.alignment: Qt.AlignHCenter; size: 88 }
        TextLabel { Layout.alignment: Qt.AlignHCenter; text: "Velmora"; font: DS.Typo.title }
        TextLabel {
            Layout.alignment: Qt.AlignHCenter
            text: "Version " + Qt.application.version
            font: DS.Typo.caption
            color: DS.Color.secondary
        }
        TextLabel {
            horizontalAlignment: Text.AlignHCenter
            Layout.maximumWidth: root.width - 2 * DS.Space.lg
            wraps: true
            text: root.about
            font: DS.Typo.secondary
        }
    }
}
