import QtQuick
import QtQuick.Controls.Basic

SheetSurface {
    title: "Search"
    Repeater {
        model: [{ title: "Lisbon trip", kind: "Goal" }, { title: "Ines", kind: "Person" }]
        delegate: SearchResultRow { required property var modelData; title: modelData.title; kind: modelData.kind }
    }
    EmptyNote { title: "No more"; detail: "Try other words" }
}
