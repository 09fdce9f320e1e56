#pragma once
#include <QtGui/qkeysequence.h>
#include <QtQml/qqmlregistration.h>

// The standard keys the menus and the tray bind, as a namespace the 6.4 qmllint
// can read (Qt Quick's StandardKey is a value type, whose enums it cannot look
// up). The values are Qt's own, so each shortcut keeps the platform's binding.
namespace ShellKeys {
Q_NAMESPACE
QML_ELEMENT

enum StandardKey {
    Quit = QKeySequence::Quit,
    Undo = QKeySequence::Undo,
    Redo = QKeySequence::Redo,
    ZoomIn = QKeySequence::ZoomIn,
    ZoomOut = QKeySequence::ZoomOut,
};
Q_ENUM_NS(StandardKey)
}
