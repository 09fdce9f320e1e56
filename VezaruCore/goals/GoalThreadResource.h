#pragma once
#include <QString>

// The dash resource and cache key of one goal's conversation. The goal id is
// percent-encoded in both, so no id can add query items to the request or
// path separators to the snapshot file name.
namespace GoalThreadResource {
QString path(const QString &goalId);
QString cacheKey(const QString &goalId);
} // namespace GoalThreadResource
