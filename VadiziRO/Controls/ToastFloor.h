#pragma once
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Where the window's toast may rest: above every bar at a page's foot that
// shows now (a composer, the talk bar), so it never lies over their controls
// and they never move for it. Each bar's ToastShelf holds its own height
// above the window's foot; `lift` is the highest of them. One per window.
class ToastFloor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(double lift READ lift NOTIFY liftChanged)

public:
    explicit ToastFloor(QObject *parent = nullptr) : QObject(parent) { }

    double lift() const { return m_lift; }
    // A shelf's height above the window's foot; 0 or less lets go of it.
    Q_INVOKABLE void hold(QObject *shelf, double height);
    Q_INVOKABLE void release(QObject *shelf);

Q_SIGNALS:
    void liftChanged();

private:
    void update();

    QHash<QObject *, double> m_held;
    double m_lift = 0;
};
