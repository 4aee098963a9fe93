pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Data
import Velmora.Design

/// The apps table, on the "Your Data" page. Built after the page's first frames, so that no step of its build holds the main
/// thread for long.
ColumnLayout {
    id: section

    /// The "Your Data" page, whose model and expansion flags these sections use.
    required property DataDashboardView page

    spacing: 20

    FormSection {
        title: "Universal Mac App Connections & Searchable App Table"
        visible: section.page.model.appsHubView !== ""

        Loader {
            id: appsHub
            Layout.fillWidth: true
            active: section.page.model.appsHubView !== ""
            Component.onCompleted: if (active) setSource("qrc:/qt/qml/Velmora/" + section.page.model.appsHubView + ".qml", {
                model: section.page.model.appsHubModel,
                isExpanded: Qt.binding(() => section.page.isUniversalAppsHubExpanded)
            })
            // The page scrolls: a table that scrolled inside it would be a scroll in a scroll.
            onLoaded: if (item.hasOwnProperty("growsWithRows")) {
                item.growsWithRows = true
                item.scroller = section.page
            }

            Connections {
                target: appsHub.item
                ignoreUnknownSignals: true

                function onSwitched(expanded: bool) {
                    section.page.isUniversalAppsHubExpanded = expanded
                }
            }
        }
    }
}
