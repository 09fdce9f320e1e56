#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// What a window keeps at its top out of every sheet's way: its own menu bar.
// Said on the window (`SheetRoom.top: menuBar.height`); a sheet shown in that
// window stands in the part below it. A window that says nothing keeps nothing.
class SheetRoom : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SheetRoom is said on a window.")
    QML_ATTACHED(SheetRoom)
    Q_PROPERTY(qreal top READ top WRITE setTop NOTIFY topChanged FINAL)

public:
    using QObject::QObject;
    static SheetRoom *qmlAttachedProperties(QObject *object) { return new SheetRoom(object); }

    qreal top() const { return m_top; }
    void setTop(qreal top)
    {
        if (qFuzzyCompare(top + 1, m_top + 1))
            return;
        m_top = top;
        emit topChanged();
    }

Q_SIGNALS:
    void topChanged();

private:
    qreal m_top = 0;
};
