#pragma once
#include "goals/HomeGoal.h"

#include <QList>
#include <QString>

#include <optional>

// The Wins shelf: finished goals as plaques on shelves by year, newest year
// first, and the paused goals waiting beside them. Pure.
namespace WinsShelf {

struct Shelf
{
    QString year; // four digits
    QList<ClosedGoal> plaques;
    bool operator==(const Shelf &) const = default;
};

QList<Shelf> shelves(const QList<ClosedGoal> &closed);
QList<ClosedGoal> paused(const QList<ClosedGoal> &closed);
// "2026 · 3 plaques"
QString plaqueCount(const Shelf &shelf);
// "4 steps · 63 days"
QString stepCount(const ClosedGoal &goal);
QString plaqueLabel(const ClosedGoal &goal, bool withHelper);
// "Paused since Mar 5"
QString pausedSince(const ClosedGoal &goal);
// "March 5"; text that is not a day unchanged.
QString monthDay(const QString &day);
// "March 5, 2026"; text that is not a day unchanged.
QString dayText(const QString &day);
// "with Luz", or none.
std::optional<QString> withLine(const ClosedGoal &goal, bool withHelper);
// "1 step", "0 steps".
QString counted(qint64 n, const QString &word);
QString monthName(int month); // 1..12, else empty

inline const QString emptyText
    = QStringLiteral("Nothing finished yet. When you finish a goal, its plaque stands here.");
inline const QString hint = QStringLiteral("Every finished goal gets a plaque. Tap one to turn it over.");

} // namespace WinsShelf

// Sentences of finishing, pausing and resuming a goal.
namespace GoalCloseCopy {
QString finishLabel(const QString &title);
QString finishQuestion(const QString &title);
QString pauseQuestion(const QString &title);
QString pausedToast(const QString &title);
QString doneTitle(const QString &title);
QString wellRun(const QString &helper);
inline const QString movesToWins = QStringLiteral("It moves to your Wins shelf as a plaque.");
inline const QString finished = QStringLiteral("This goal is finished.");
// For a paused goal that cannot resume at the cap; `cap` as the service gives it.
QString atGoalLimit(qint64 cap);
// "4 steps, finished March 5." cut to 40 characters.
QString plaqueLine(qint64 steps, const QString &day);
QString onThePlaque(const QString &engraving);
QString resumedToast(const QString &helper, bool known);
// Dashes to ", ", trimmed; none when empty, over 40 characters or with a line break.
std::optional<QString> cleanEngraving(const QString &text);
// false for "money" and "health".
bool celebrates(const QString &kind);
} // namespace GoalCloseCopy

// The one-line summary of the Wins row on the home page.
struct WinsRowText
{
    QString text;
    std::optional<QString> latestGoalId;

    // None when there is nothing finished or paused.
    static std::optional<WinsRowText> make(qint64 done, qint64 paused, const QList<ClosedGoal> &closed,
                                           const QString &today);
    bool operator==(const WinsRowText &) const = default;
};
