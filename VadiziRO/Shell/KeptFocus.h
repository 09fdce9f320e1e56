#pragma once
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Where the keyboard was, across a rebuild of the window's content (a new
// text size builds every control anew): the control of the same name, inside
// the same named parts, takes the keyboard back in the new content, so a
// person who pressed "Bigger Text" goes on from there, not from the top.
class KeptFocus : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // Notes the focused control's name and those of its named parts up to
    // `content`; nothing when the focus is outside it or the control has no name.
    Q_INVOKABLE void keep(QQuickItem *content, QQuickItem *focused);
    // Gives the keyboard to the shown, enabled control at the noted place in
    // `content`, as it came there before; false when there is none.
    Q_INVOKABLE bool giveBack(QQuickItem *content);

private:
    QStringList m_place;
    Qt::FocusReason m_reason = Qt::OtherFocusReason;
};
