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

    component SectionPill: TabPill {
        id: pill

        property string section

        text: section
        isSelected: root.nav.selectedTitle === section
        Accessible.description: "Switches to the " + section + " section"
        Accessible.selected: isSelected
        onClicked: root.nav.selectTitle(section)
    }

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8

        SectionPill {
            objectName: "main-bar-your-data"
            section: "Your Data"
            symbol: "chart.bar.doc.horizontal"
        }
        SectionPill {
            objectName: "main-bar-settings"
            section: "Settings"
            symbol: "gearshape"
        }
        TabPill {
            objectName: "main-bar-popup-button"
            text: "Popup (" + root.model.keycapText + ")"
            symbol: "command"
            help: "Opens the floating command bar (" + root.model.keycapText + ")"
            Accessible.name: "Open Command Bar Popup"
            Accessible.description: "Shortcut " + root.model.keycapText
            onClicked: root.model.openCommandBar()
        }
        Item { Layout.fillWidth: true }
        TabPill {
            id: menuButton

            readonly property var selected: root.model.menuSections.find(
                section => section.value === root.nav.selectedTitle)

            objectName: "main-bar-navigation-dropdown"
            text: selected ? "Navigation Bar: " + selected.title : "Navigation Bar"
            symbol: selected ? selected.symbol : "square.grid.2x2"
            isSelected: root.nav.isMenuTabSelected
            Accessible.role: Accessible.ButtonMenu
            Accessible.name: "Navigation Bar section menu"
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
                checkedIndex: root.model.menuSections.findIndex(section => section.value === root.nav.selectedTitle)
                onPicked: value => root.nav.selectTitle(value)
            }
        }
    }
}
