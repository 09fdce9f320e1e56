#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The strip at the foot of the window that a shown toast takes. The toast
// layer sets it; pages and sheets keep their controls above it, so a toast
// never lies over something the person may press. One per window (engine).
class ToastLane : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY heightChanged)

public:
    explicit ToastLane(QObject *parent = nullptr) : QObject(parent) { }

    double height() const { return m_height; }
    void setHeight(double height);

Q_SIGNALS:
    void heightChanged();

private:
    double m_height = 0;
};
