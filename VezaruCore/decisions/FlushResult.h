#pragma once
#include <QStringList>

// What a flush of held decisions came to, as draft ids in ascending order.
struct FlushResult
{
    // Flushed decisions that did not go through and have no commit running.
    QStringList failed;
    // Flushed decisions whose commit was still running when the wait ended.
    QStringList unconfirmed;
    // The ids of `failed` that failed because the service could not be reached.
    QStringList unreachable;

    bool operator==(const FlushResult &other) const = default;
};
