import QtQuick
import VadiziRO

// Where a goal's page or a group's page goes when the route pushes one
// (`kind` "goal" or "group", `routeId` its id). Empty until they are placed.
Item {
    objectName: "homeRouteSlot"
    property string kind
    property string routeId
}
