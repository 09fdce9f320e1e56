/*
 * Builds page sentences around a count handed in by the caller, choosing between singular and
 * plural wording and between number words and digits. The functions keep no state and can be
 * called in any order. The waiting note and the skills introduction go through countWord, while
 * the rules introduction and the learning note print digits.
 */
#include "learning/LearningCopy.h"

namespace LearningCopy {

QString countWord(qint64 count)
{
    static const char *const words[] = {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    // The range check keeps the index inside the nine-entry table: 1 reads words[0] and 9 reads
    // words[8]. Zero, negatives and 10 upwards fall through to digits.
    if (count >= 1 && count <= 9)
        return QString::fromLatin1(words[count - 1]);
    return QString::number(count);
}

QString rulesIntro(qint64 offerAt, const QString &assistantName)
{
    const QString times = offerAt == 1 ? QStringLiteral("once") : QString::number(offerAt) + QStringLiteral(" times");
    return QStringLiteral("When you fix a draft the same way ") + times + QStringLiteral(", ") + assistantName
        + QStringLiteral(" asks whether to make it a rule. Only your yes turns one on, and you can turn any of them "
                         "off here.");
}

QString rulesWaitingNote(qint64 offerAt)
{
    const QString times = offerAt == 1 ? QStringLiteral("once") : countWord(offerAt) + QStringLiteral(" times");
    return QStringLiteral("The same correction, ") + times + QStringLiteral(". Nothing changes until you say so.");
}

QString rulesLearningNote(qint64 offerAt)
{
    return QStringLiteral("Fewer than ") + QString::number(offerAt) + QStringLiteral(" corrections so far.");
}

QString skillsIntro(const QString &assistantName, qint64 gatedRuns)
{
    QString out = QStringLiteral("Say \"learn how I do ...\" and walk ") + assistantName
        + QStringLiteral(" through it. Each lesson becomes a draft you can read here. Nothing runs until you turn a "
                         "version on");
    // With no gate the runs do not wait, so the sentence stops there.
    if (gatedRuns < 1)
        return out + u'.';
    out += QStringLiteral(", and every run waits for you until ") + countWord(gatedRuns);
    // The verb has to agree with the count: 1 ends in "until one looks right." and 3 in "until
    // three look right."
    return out + (gatedRuns == 1 ? QStringLiteral(" looks right.") : QStringLiteral(" look right."));
}

} // namespace LearningCopy
