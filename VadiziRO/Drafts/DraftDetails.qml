pragma ComponentBehavior: Bound
import QtQuick
import VadiziRO

// What the service spelled out about a draft: setting changes ("X becomes
// Y"), the invoice table and numbered steps. Every value shows as sent.
Column {
    id: details
    required property draftFacts facts
    readonly property string total: facts.total
    width: parent ? parent.width : 300
    spacing: 12
    visible: changeRepeater.count > 0 || facts.lineCells.length > 0 || facts.steps.length > 0

    Column {
        objectName: "changeLines"
        visible: changeRepeater.count > 0
        width: parent.width
        spacing: 4
        Accessible.role: Accessible.StaticText
        Accessible.name: details.facts.changesSpoken
        Repeater {
            id: changeRepeater
            model: details.facts.changes
            delegate: DraftLeadText {
                required property labelledLine modelData
                width: parent.width
                lead: modelData.label
                leadBold: false
                leadColor: Calm.slate
                joiner: " becomes "
                text: modelData.value
                textBold: true
            }
        }
    }

    // Item, Qty, Price, Amount: the item column takes the rest, the others hug their widest cell.
    Item {
        id: invoice
        objectName: "invoiceTable"
        visible: details.facts.lineCells.length > 0
        width: parent.width
        height: visible ? table.implicitHeight : 0
        Accessible.role: Accessible.Table
        Accessible.name: details.facts.invoiceLabel
        readonly property var header: [DraftsWords.item, DraftsWords.qty, DraftsWords.price, DraftsWords.amount]
        readonly property var cells: {
            let rows = [{ cells: header, head: true, bold: false }]
            const c = details.facts.lineCells
            for (let i = 0; i + 3 < c.length; i += 4)
                rows.push({ cells: [c[i], c[i + 1], c[i + 2], c[i + 3]], head: false, bold: false })
            if (details.total.length > 0)
                rows.push({ cells: [DraftsWords.total, "", "", details.total], head: false, bold: true })
            return rows
        }
        // Qty, Price and Amount hug their widest cell; Item takes the rest.
        property var widths: [0, 0, 0, 0]
        TextMetrics { id: numbers }
        function columnWidth(col) {
            let widest = 0
            for (const row of cells) {
                numbers.font = row.head ? Calm.footnote : Calm.subhead
                numbers.font.bold = row.bold
                numbers.text = row.cells[col]
                widest = Math.max(widest, numbers.advanceWidth)
            }
            return Math.ceil(widest)
        }
        function relayout() {
            const qty = columnWidth(1), price = columnWidth(2), amount = columnWidth(3)
            widths = [Math.max(40, width - qty - price - amount - 30), qty, price, amount]
        }
        onCellsChanged: relayout()
        onWidthChanged: relayout()
        Component.onCompleted: relayout()
        Connections {
            target: Calm
            function onTextScaleChanged() { invoice.relayout() }
        }
        Column {
            id: table
            width: parent.width
            spacing: 6
            Repeater {
                model: invoice.cells
                delegate: Row {
                    id: tableRow
                    required property var modelData
                    required property int index
                    objectName: "invoiceRow_" + index
                    spacing: 10
                    Repeater {
                        model: 4
                        delegate: Text {
                            required property int index
                            width: invoice.widths[index]
                            text: tableRow.modelData.cells[index]
                            textFormat: Text.PlainText
                            horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                            wrapMode: index === 0 ? Text.Wrap : Text.NoWrap
                            font.family: (tableRow.modelData.head ? Calm.footnote : Calm.subhead).family
                            font.pixelSize: (tableRow.modelData.head ? Calm.footnote : Calm.subhead).pixelSize
                            font.bold: tableRow.modelData.bold
                            color: tableRow.modelData.head ? Calm.slate : Calm.ink
                        }
                    }
                }
            }
        }
    }

    Column {
        objectName: "stepLines"
        visible: details.facts.steps.length > 0
        width: parent.width
        spacing: 4
        Repeater {
            model: details.facts.steps
            delegate: CalmText {
                required property string modelData
                width: parent.width
                text: modelData
                font: Calm.subhead
            }
        }
    }
}
