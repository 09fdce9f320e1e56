import QtQuick
import VadiziRO

// The home's loading sign while the day is read: made only while it shows.
CalmCard {
    objectName: "homeLoading"
    SkeletonLines {
        lines: 4
        label: HomeWords.loadingDay
        width: parent.width
    }
}
