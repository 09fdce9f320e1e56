import QtQuick
import QtQuick.Controls.Basic

SheetSurface {
    title: "Your account"
    AccountRow { label: "Name"; value: "Ada" }
    AccountRow { label: "Mail"; value: "ada@example.com" }
    AccountRow { label: "Plan"; value: "Personal" }
    CalmButton { text: "Sign out" }
}
