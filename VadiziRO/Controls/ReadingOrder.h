#pragma once
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

// Keeps the items of a list view in the order they stand, top to bottom, so
// Tab goes through them as they read. Qt's Tab chain follows the order in
// which items were made: a ListView makes its footer first, then its
// header, then rows as they come into view, so the footer's controls came
// before the rows and the header's, and rows made on scrolling up came last.
class ReadingOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The list view (any Flickable) whose content is kept in order.
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    using QObject::QObject;

    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);

Q_SIGNALS:
    void viewChanged();

private Q_SLOTS:
    void schedule();

private:
    void restack();

    QPointer<QQuickItem> m_view;
    QPointer<QQuickItem> m_content;
    bool m_scheduled = false;
};
