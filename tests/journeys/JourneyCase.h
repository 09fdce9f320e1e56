#pragma once
#include "Journey.h"

#include <QObject>

// What every journey shares: one person's desktop with the program on it, and
// the check, once every step ran, that the views warned of nothing.
class JourneyCase : public QObject
{
    Q_OBJECT
protected:
    Journey journey;

private Q_SLOTS:
    // A warning is a fault a person may meet.
    void cleanupTestCase();
};
