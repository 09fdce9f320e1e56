import QtQuick

// A part that a start seldom shows, made from its file only while `wanted`,
// so the window's first load does not read it (nor what it names). `props`
// are its first values, then kept on it as they change; its signals are
// taken with a Connections on `item`. The file is compiled in: the part is
// made as a Loader makes its component, in the same turn.
Loader {
    id: root
    property url part
    property bool wanted: false
    property var props: ({})
    // Off until there is a part to make: a loader completed with an empty
    // source warns.
    active: false

    // While the bindings first settle this only records the source and its
    // values: the loader makes the part once complete, with the window's own
    // making, as it makes an inline component.
    function load() {
        if (wanted && String(part).length > 0) {
            setSource(part, props)
            active = true
        } else if (active) {
            active = false
            source = ""
        }
    }

    onWantedChanged: load()
    onPartChanged: load()
    onPropsChanged: {
        if (!item) {
            load()
            return
        }
        for (const key in props)
            item[key] = props[key]
    }
}
