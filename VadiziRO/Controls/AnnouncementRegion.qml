import QtQuick
import VadiziRO

// The accessible notification that carries the Announcer's texts to screen
// readers; the main window has it, invisible. Readers present a notification
// as it comes into view and pass over a change of its name, so each
// announcement hides it, names it with the text and shows it again.
Item {
    id: region
    objectName: "announcementRegion"
    width: 1
    height: 1
    property string said: Announcer.text
    Accessible.role: Accessible.Notification
    // Readers speak a description after the name: the region has none.
    Accessible.name: said

    Connections {
        target: Announcer
        function onAnnounced(text: string) {
            region.visible = false
            region.said = text
            region.visible = true
        }
    }
}
