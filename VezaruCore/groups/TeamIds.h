#pragma once
#include <QString>

// Identifier formats of the team service. Each test matches the whole text:
// a trailing line break or anything else around a valid id fails.
namespace TeamIds {
bool isGroupId(const QString &text); // "g-" + 12 of [a-z0-9]
bool isPersonId(const QString &text); // "p-" + 12 of [a-z0-9]
bool isMessageId(const QString &text); // 1 to 15 digits, no leading zero
bool isHelperId(const QString &text); // "a" + 10 of [0-9a-f]
bool isTaskId(const QString &text); // "t" + 10 of [0-9a-f]
bool isGoalId(const QString &text); // 1 to 64 of [A-Za-z0-9_-]
// Whole-text match of any pattern, for the one-off formats of readers.
bool matches(const QString &text, const QString &pattern);
} // namespace TeamIds
