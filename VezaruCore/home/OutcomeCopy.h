#pragma once
#include "goals/GoalProgress.h"

#include <QString>

// The texts of the moment a goal ends: did it happen?
namespace OutcomeCopy {

inline const QString yes = QStringLiteral("Yes, it happened");
inline const QString noForNow = QStringLiteral("No, for now");
inline const QString askAgain = QStringLiteral("Ask again");
inline const QString notYet = QStringLiteral("Not yet");
inline const QString answeredNo
    = QStringLiteral("The answer was no, for now. The ring stops here, and the open steps left your list.");

QString question(const QString &title, const QString &criterion);
QString confirmNo(const QString &title);
QString markedNo(const QString &title);
QString reopened(const QString &title);
// "Done when: " + the text trimmed of spaces and tabs, ending in ".".
QString doneWhen(const QString &text);
QString suggestionLine(const QString &state, const QString &why, const QString &name, bool useName);
QString amountLine(const GoalProgress &progress);

} // namespace OutcomeCopy
