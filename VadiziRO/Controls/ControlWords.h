#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The fixed words of the shared controls (`ControlWords.nextMonth`), the same
// on every screen that uses them.
class ControlWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString previousMonth READ previousMonth CONSTANT)
    Q_PROPERTY(QString nextMonth READ nextMonth CONSTANT)
public:
    using QObject::QObject;

    static QString previousMonth() { return QStringLiteral("Previous month"); }
    static QString nextMonth() { return QStringLiteral("Next month"); }
};
