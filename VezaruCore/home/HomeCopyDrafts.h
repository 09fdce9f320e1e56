#pragma once
#include "goals/HomeGoal.h"
#include "home/HomeChief.h"

#include <QString>
#include <QTimeZone>

#include <optional>

struct Approval;

// The small texts around the chief card's items: eyebrows, the when-ready
// line, what approving does, who a draft goes to, and the toast after it.
namespace HomeCopy {

QString eyebrow(const HomeItem &item, const HomeGoal *goal, const Approval *draft, const QString &today, bool named,
                const QTimeZone &zone);
// A draft's day of drafting in the zone; a step's day; empty for a set-up.
QString itemDay(const HomeItem &item, const QTimeZone &zone);
// "Today", or "Since Tuesday" for a day before today.
QString sinceLabel(const QString &day, const QString &today);
QString whenReadyLine(const QList<HomeItem> &items, const QString &today, HomeMode mode, const QTimeZone &zone);
// More than three drafts; none for no items.
std::optional<bool> manyDrafts(const QList<HomeItem> &items);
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

} // namespace HomeCopy
