#pragma once
#include "StandinServer.h"

#include <QTest>

// How many requests reached `path` (with a query holding `queryPart`, when given).
inline int requestsTo(const StandinServer &server, const QString &path, const QString &queryPart = {})
{
    int count = 0;
    for (const auto &entry : server.requestLog()) {
        if (entry.path == path && (queryPart.isEmpty() || entry.query.contains(queryPart)))
            ++count;
    }
    return count;
}

// Lets the event loop run until `done` holds (network answers from the
// stand-in arrive through it); false when it never did.
template <typename Test>
bool settleUntil(Test done)
{
    for (int i = 0; i < 400 && !done(); ++i)
        QTest::qWait(5);
    return done();
}
