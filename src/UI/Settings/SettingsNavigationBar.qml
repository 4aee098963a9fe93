pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

/// The two section pills, the command bar's button and the menu of the other sections.
Rectangle {
    id: root

    required property SettingsRootModel model
    readonly property NavigationModel nav: model.nav

    implicitHeight: row.implicitHeight + 12
    radius: 9
    color: DS.alpha(DS.Color.primary, 0.05)
    border.width: 0.5
    border.color: DS.alpha(DS.Color.primary, 0.12)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8

        Repeater {
            model: [
                { name: "main-bar-your-data", section: "Your Data", symbol: "chart.bar.doc.horizontal" },
                { name: "main-bar-settings", section: "Settings", symbol: "gearshape" }
            ]

            TabPill {
                required property var modelData

                objectName: modelData.name
                text: modelData.section
                symbol: modelData.symbol
                isSelected: root.nav.selectedTitle === modelData.section
                Accessible.description: "Switches to the " + modelData.section + " section"
                Accessible.selected: isSelected
                onClicked: root.nav.selectTitle(modelData.section)
            }
        }
        TabPill {
            objectName: "main-bar-popup-button"
            // Where the desktop gives Velmora no keys, there are none to name.
            readonly property bool hasKeys: root.model.keycapText.length > 0

            text: hasKeys ? "Popup (" + root.model.keycapText + ")" : "Popup"
            symbol: "command"
            help: hasKeys ? "Shortcut " + root.model.keycapText : ""
            Accessible.name: hasKeys ? "Open Command Bar Popup: Shortcut " + root.model.keycapText
                                     : "Open Command Bar Popup"
            Accessible.description: "Opens the floating Velmora Command Bar"
            onClicked: root.model.openCommandBar()
        }
        Item { Layout.fillWidth: true }
        TabPill {
            id: menuButton

            objectName: "main-bar-navigation-dropdown"
            text: isSelected ? "Navigation Bar: " + root.nav.selectedTitle : "Navigation Bar"
            symbol: isSelected ? root.nav.selectedSymbol : "square.grid.2x2"
            isSelected: root.nav.isMenuTabSelected
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: "Navigation Bar section menu: " + root.nav.selectedTitle
            Accessible.description: "Opens menu for Select Models, Account, App Permissions, Voice and Audio, and Advanced"
            rightPadding: 26
            onClicked: menu.open()

            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                x: parent.width - width - DS.Space.xs
                name: "chevron.down"
                size: 9
                weight: Font.Bold
                color: menuButton.isSelected ? "white" : DS.Color.primary
            }
            PopupMenu {
                id: menu
                options: root.model.menuSections
                checkedIndex: root.nav.menuIndex
                onPicked: value => root.nav.selectTitle(value)
            }
        }
    }
}
