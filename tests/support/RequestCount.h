#pragma once
#include "StandinServer.h"

#include "TaskWait.h"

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
