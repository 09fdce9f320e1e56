import QtQuick
import VadiziRO

// The accessible alert that carries the Announcer's texts to screen readers;
// one per window, invisible.
Item {
    objectName: "announcementRegion"
    width: 1
    height: 1
    Accessible.role: Accessible.AlertMessage
    Accessible.name: Announcer.text
    Accessible.description: Announcer.serial
}
