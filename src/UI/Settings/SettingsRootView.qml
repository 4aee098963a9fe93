pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Account
import Velmora.Design
import Velmora.Settings

/// The account card, the status and navigation bars, and the page of the selected section.
Item {
    id: root

    required property SettingsRootModel model
    readonly property NavigationModel nav: model.nav

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: DS.Space.md
            Layout.rightMargin: DS.Space.md
            Layout.topMargin: DS.Space.sm
            Layout.bottomMargin: DS.Space.xs
            spacing: DS.Space.xs

            // The card is absent on the Account page, but its place stays, so that the bars below never move
            // under the pointer.
            Item {
                Layout.fillWidth: true
                implicitHeight: accountCard.implicitHeight

                AppleAccountHeaderCard {
                    id: accountCard
                    objectName: "header-account-card"
                    anchors.fill: parent
                    visible: root.nav.selectedTitle !== "Account"
                    model: root.model.account
                }
            }
            SettingsStatusBar {
                Layout.fillWidth: true
                model: root.model
            }
            SettingsNavigationBar {
                Layout.fillWidth: true
                model: root.model
            }
        }
        Divider {}
        Loader {
            id: page

            function follow() {
                if (root.model.pageModel)
                    setSource(root.model.pageSource, { model: root.model.pageModel })
                else
                    source = ""
            }

            objectName: "settings-page"
            Layout.fillWidth: true
            Layout.fillHeight: true
            focus: true
            Component.onCompleted: follow()

            Connections {
                target: root.model
                function onPageChanged() { page.follow() }
            }
        }
    }
    BetaReviewPresenter {
        model: root.model.review
        shows: root.model.review.showsInSettings
    }
}
