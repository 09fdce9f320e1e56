#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Where the keyboard goes when the list row that has it is taken away (a
// device signed out, a member removed): to the next row's control, else to
// the one before it, else on past the list; never to nothing, nor back to
// the top of a sheet. Lists call it as the row leaves, while it still holds
// the focus (a Repeater's itemRemoved, a ListView's remove).
class LeavingRow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Nothing when the keyboard is not on a control inside `row`.
    Q_INVOKABLE static void passFocus(QQuickItem *row);
};
