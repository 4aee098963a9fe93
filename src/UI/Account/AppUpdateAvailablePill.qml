import QtQuick
import Velmora.Account
import Velmora.Design

PressableButton {
    id: root

    required property UpdatePillViewModel model

    objectName: "command-bar-app-update-pill"
    implicitHeight: 24
    horizontalPadding: DS.Space.xs
    text: model.labelText
    help: "Download, install, and relaunch Velmora with one click"
    Accessible.description: "Downloads, installs, and relaunches Velmora"
    onClicked: model.install()

    contentItem: SymbolLabel {
        symbol: "arrow.down.circle.fill"
        symbolColor: DS.Color.accent
        text: root.text
        font: DS.mono(11, Font.Medium)
        spacing: 5
    }
    background: Surface {
        radius: DS.Radius.pill
        color: DS.alpha(DS.Color.accent, 0.14)
        border.color: DS.alpha(DS.Color.accent, 0.42)
    }
}
