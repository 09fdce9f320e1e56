#pragma once
#include "goals/CrewGoal.h"
#include "home/CrewChief.h"

#include <QString>
#include <QTimeZone>

#include <optional>

struct Approval;

// The small texts around the chief card's items: eyebrows, the when-ready
// line, what approving does, who a draft goes to, and the toast after it.
namespace CrewCopy {

QString eyebrow(const CrewItem &item, const CrewGoal *goal, const Approval *draft, const QString &today, bool named,
                const QTimeZone &zone);
// A draft's day of drafting in the zone; a step's day; empty for a set-up.
QString itemDay(const CrewItem &item, const QTimeZone &zone);
// "Today", or "Since Tuesday" for a day before today.
QString sinceLabel(const QString &day, const QString &today);
QString whenReadyLine(const QList<CrewItem> &items, const QString &today, CrewMode mode, const QTimeZone &zone);
// More than three drafts; none for no items.
std::optional<bool> manyDrafts(const QList<CrewItem> &items);
QString goThroughAll(qint64 count);
QString aboutMinutesForItems(qint64 count);
std::optional<QString> approveEffect(const QString &kind, qint64 attendees);
std::optional<QString> approveEffectSentence(const QString &kind, qint64 attendees);
qint64 attendeeCount(const Approval &draft);
// "Ann Lee", "Ann Lee and 2 others", or empty.
QString recipients(const Approval &draft);
std::optional<QString> fromYourEmail(const Approval &draft);
QString kindNoun(const QString &kind);
QString draftedLine(const Approval &draft, const QString &helper, bool named);
QString doneToast(const Approval &draft);

} // namespace CrewCopy
