#pragma once
#include <QString>

// Sentences of the rules and skills pages that carry a count the service
// sends (how many like corrections make a rule, how many runs wait for
// review), so the pages never state a number the service did not use.
namespace LearningCopy {

// What joins the parts of one grey line.
inline const QString dotJoin = QStringLiteral(" \u00B7 ");

// "three" for 3: small counts in words, others in digits.
QString countWord(qint64 count);

// "When you fix a draft the same way 3 times, <name> asks whether to make it
// a rule. ..." Pass 3 while no payload is held.
QString rulesIntro(qint64 offerAt, const QString &assistantName);
// The note over rules waiting for the person's yes:
// "The same correction, three times. Nothing changes until you say so."
QString rulesWaitingNote(qint64 offerAt);
// "Fewer than 3 corrections so far."
QString rulesLearningNote(qint64 offerAt);

// The skills page introduction, ending "... every run waits for you until
// three look right."
QString skillsIntro(const QString &assistantName, qint64 gatedRuns);

} // namespace LearningCopy
