pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

/// The table of every installed app, on the "App Permissions" page. Built after the page's first frames, so that no step of its build holds the main thread for long.
ColumnLayout {
    id: section

    /// The "App Permissions" page, whose model and expansion flag this section uses.
    required property AppPermissionsView page

    FormSection {
        title: "Connect, Inspect & Control Any App on Your Mac"

        UniversalAppConnectionsExpandableHub {
            model: section.page.model.hub
            isExpanded: section.page.isHubExpanded
            onSwitched: expanded => section.page.isHubExpanded = expanded
        }
    }
}
