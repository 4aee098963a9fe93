pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Velmora.Design
import Velmora.Settings

/// The list of core apps, on the "App Permissions" page. Built after the page's first frames, so that no step of its build holds the main thread for long.
ColumnLayout {
    id: section

    /// The "App Permissions" page, whose model and expansion flag this section uses.
    required property AppPermissionsView page

    FormSection {
        title: "System Settings Automation List"
        footer: "Permissions are stored locally in UserDefaults (selected_apps) on this Mac and are never uploaded "
            + "(GDPR Art. 25 Data Protection by Default). Velmora enforces fail-closed access control: any disabled or "
            + "unapproved app is blocked automatically, and consent can be withdrawn at any time (GDPR Art. 7(3))."

        Repeater {
            model: section.page.model.coreApps

            PermissionGroupedRow {
                required property var modelData

                app: modelData
                onSwitched: allowed => section.page.model.setAllowed(modelData.bundleID, allowed)
            }
        }
    }
}
