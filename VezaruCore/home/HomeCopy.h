#pragma once
#include "base/ClientClock.h"
#include "goals/HomeCopyDays.h"
#include "home/HomePayload.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

struct Approval;
struct CalendarEvent;
struct Plan;

// How a due day stands against today.
struct DueState
{
    enum class Case { wasDue, days, months, none, today, tomorrow };
    Case kind = Case::none;
    qint64 count = 0; // days or months
    QString longDay; // "Tuesday, March 3" for wasDue, days and months

    bool operator==(const DueState &) const = default;
};

// The home page's sentences: due lines, status words, progress, next steps,
// last week and streaks, the chief line's helpers and the home order. Pure
// functions; today's day string is passed in.
namespace HomeCopy {

inline const QString separator = QStringLiteral(" · ");

DueState dueState(const QString &due, const QString &today);
// Named: "with Mara · by today" ("with Mara" without a due day); anonymous: the phrase alone.
QString dueLine(const QString &due, const QString &helper, const QString &today, bool named);
// "due today", "due Thursday, March 5, in 2 days", optionally after "with Ann, ".
QString dueClause(const QString &due, const QString &who, const QString &today, bool withWho);
// The sentences read aloud for a goal cell.
QString goalSummary(const HomeGoal &goal, bool withHelper, const QString &today);
QString progressLine(const GoalProgress &progress, const QString &halfwaySince, bool lastStep);
QString progressSentence(const GoalProgress &progress);
// A whole amount in the currency ("USD" when empty), US English conventions: "$1,200", "€80".
QString money(qint64 amount, const QString &currency);
QString topLine(const GoalTop &top, const QString &who, qint64 stepsLeft);
QString doneOf(qint64 done, qint64 total);
QString doneOfNext(const GoalProgress &progress);
QString nextUpLine(const HomeNextUp &next, const QString &goalTitle);
// "Next: Standup at 9:30 AM" for a timed event starting within two hours.
std::optional<QString> nextLine(const QList<CalendarEvent> &events, const ClientClock &clock);
std::optional<QString> lastWeekLine(const std::optional<HomeLastWeek> &lastWeek, const QString &today);
std::optional<QString> streakLine(const GoalWeeks &weeks);
std::optional<QString> aboutMinutes(std::optional<qint64> estimate);
QString stepLine(const QString &day, const QString &today, const QString &second, std::optional<qint64> estimate);
// The screen reader's form of a display line.
QString spoken(const QString &line);
QString ownerLabel(const std::optional<QString> &who, const QString &firstName, const QString &helperName);

// The chief line's helpers.
// Every draft behind the chief card is an e-mail or a reply (false for none).
bool allEmail(const QList<Approval> &drafts);
QString countWordCapitalized(qint64 n);
QString countWord(qint64 n);
// An expired draft's summary as a phrase that fits after a colon.
QString summaryPhrase(const QString &summary);

// Home order: goals that need the person first, in chief-card order, then by due day.
QList<HomeGoal> homeOrder(const QList<HomeGoal> &goals, const QList<HomeItem> &items);
bool goalPrecedes(const HomeGoal &a, const HomeGoal &b);
// The chief items still current: drafts the test keeps, steps still open on
// the same day in the plans (all of them while the plans are not loaded), set-ups.
QList<HomeItem> liveItems(const QList<HomeItem> &items, const std::optional<QList<Plan>> &plans,
                          const std::function<bool(const QString &)> &isLive);

} // namespace HomeCopy

// A helper's face mark: the first letters of two words, or the first two of one.
QString initials(const QString &name);
