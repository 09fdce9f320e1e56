/*
 * Puts the warnings of all launches into the failure message, one per line.
 */
#include "JourneyCase.h"

#include <QTest>

void JourneyCase::cleanupTestCase()
{
    const QStringList warned = journey.viewWarnings();
    QVERIFY2(warned.isEmpty(), qPrintable(warned.join(u'\n')));
}
