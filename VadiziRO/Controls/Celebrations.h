#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

class Clock;

// The person's celebrations switch ("vezaru.celebrationsOn" in the window's
// defaults; absent or not a Boolean means on), read afresh each time an
// effect would start, and the clock celebrations wait on.
class Celebrations : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static bool isOn();
    // The window's clock, else the system's.
    static Clock *clock();

    Q_INVOKABLE bool on() const { return isOn(); }
};
