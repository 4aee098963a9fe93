pragma ComponentBehavior: Bound
import QtQuick
import Velmora.Data
import Velmora.Design

/// The second brain's section of the "Your Data" page, built a frame after the page, so that no step of its build holds
/// the main thread for long.
FormSection {
    id: section

    /// The "Your Data" page, whose model and expansion flags this section uses.
    required property DataDashboardView page

    title: "On-Device Second Brain — Past Conversations & Local Profile on You"

    OnDeviceSecondBrainDashboardCard {
        model: section.page.model.secondBrainCard
        isStaged: section.page.shownFrames <= 1 // Until this section's first frame is on screen.
        isExpanded: section.page.isSecondBrainExpanded
        onSwitched: expanded => section.page.isSecondBrainExpanded = expanded
    }
}
