#pragma once
#include <QString>

// A goal's id, as links name it and writes send it: a lower-case letter, then
// 1 to 31 of lower-case letters, digits and "-".
namespace GoalId {
bool isWellFormed(const QString &id);
} // namespace GoalId
