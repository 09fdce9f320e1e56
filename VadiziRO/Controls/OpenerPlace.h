#pragma once
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Where the keyboard goes back to as a sheet or menu goes: the control that
// opened it, or, when that control went meanwhile (its row left the list),
// the control now standing in its place: the next one in the nearest part
// still there, else the one before it, else that part itself when it takes
// the keyboard (the list). Never nothing while a control is left.
class OpenerPlace : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    Q_INVOKABLE void keep(QQuickItem *opener);
    // False when nothing took the keyboard.
    Q_INVOKABLE bool giveBack(int reason);
    Q_INVOKABLE void clear();

private:
    QPointer<QQuickItem> m_opener;
    // The opener's ancestors, nearest first.
    QList<QPointer<QQuickItem>> m_around;
    // The opener's top left in the window, as it was.
    QPointF m_at;
};
