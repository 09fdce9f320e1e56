#pragma once

#include "session/PendingLogout.h"

#include <QtTest>

// How QCOMPARE prints the core's values, shared by the tests that compare them.
inline char *toString(const PendingLogout &entry)
{
    return QTest::toString(entry.token + QLatin1Char('@') + entry.baseURL);
}
