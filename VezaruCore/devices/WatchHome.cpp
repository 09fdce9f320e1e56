/*
 * Turns plans, goals and waiting drafts into the few words and the one leading item that a watch's
 * home screen shows. The functions hold no changing state: the plan, the drafts and the current
 * day or clock come in as arguments. Days travel as "yyyy-MM-dd" text and pass one strict parser
 * before date arithmetic, so an unreadable day leads to a shorter line or a negative answer
 * instead of a wrong date. The leading item is found by walking the chief list in order and
 * stopping at the first entry that can be shown. The tick functions expect the plan as it stands
 * before the tick is stored in it.
 */
#include "devices/WatchHome.h"

#include "decisions/ApprovalRules.h"
#include "goals/Milestones.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>
#include <variant>

namespace {
std::optional<QDate> plainDay(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")));
    // The pattern checks the shape and QDate then checks the calendar: "2025-02-30" matches the
    // pattern but is no real day, so it gives none.
    if (text.size() != 10 || !pattern.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}
} // namespace

namespace WatchHome {

QString title(int count)
{
    static const char *const words[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    if (count < 1)
        return QStringLiteral("Nothing today");
    // The table is read at count - 1, so 9 takes its last word, "Nine", and 10 is the first count
    // written in digits.
    if (count <= 9)
        return QString::fromLatin1(words[count - 1]) + QStringLiteral(" today");
    return QString::number(count) + QStringLiteral(" today");
}

int wordCount(const QString &text)
{
    int count = 0;
    bool inWord = false;
    for (QChar c : text) {
        // A word is counted at its first character, where a gap ends, so runs of spaces add
        // nothing: "  a  b " gives 2 and a blank text gives 0.
        if (c.isSpace()) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++count;
        }
    }
    return count;
}

QString progressLine(int done, int total, const QString &due, const QString &today)
{
    if (total < 1)
        return QStringLiteral("The plan is on its way");
    QString line = QString::number(done) + QStringLiteral(" of ") + QString::number(total);
    // A due day that does not read or has already passed leaves just the count, as in "2 of 6".
    const auto left = days(today, due);
    if (!left || *left < 0)
        return line;
    const QString dot = QStringLiteral(" \u00b7 ");
    if (*left == 0)
        return line + dot + QStringLiteral("today");
    if (*left <= 90)
        return line + dot + QString::number(*left) + (*left == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
    // Whole division by 30 rounds down: 91 days and 119 days both read "3 months". Since 90 days
    // and fewer were handled above, the number here is at least 3 and needs no singular form.
    return line + dot + QString::number(*left / 30) + QStringLiteral(" months");
}

std::optional<int> days(const QString &from, const QString &to)
{
    const auto a = plainDay(from);
    const auto b = plainDay(to);
    if (!a || !b)
        return std::nullopt;
    // The result is negative when the second day lies before the first; progressLine() relies on
    // that to spot a past due day.
    return int(a->daysTo(*b));
}

std::optional<QString> weekStart(const QString &day)
{
    // The offset below is 1 minus the weekday number: a Wednesday (3) moves back 2 days, a Sunday
    // (7) moves back 6, and a Monday stays where it is.
    const auto date = plainDay(day);
    if (!date)
        return std::nullopt;
    // dayOfWeek: Monday 1 .. Sunday 7.
    return date->addDays(1 - date->dayOfWeek()).toString(QStringLiteral("yyyy-MM-dd"));
}

Counts counts(const Plan &plan)
{
    Counts c;
    for (const GoalTask &task : plan.tasks) {
        if (task.status == u"done") {
            ++c.done;
            ++c.total;
        } else if (task.status == u"open") {
            // A step with another status counts in neither number, so it does not hold the
            // progress back.
            ++c.total;
        }
    }
    return c;
}

std::optional<QString> focusStep(const HomeGoal &goal)
{
    if (auto step = goal.top.stepId())
        return step;
    if (goal.coming.isEmpty())
        return std::nullopt;
    return goal.coming.first();
}

WatchFirst first(const HomePayload &crew, const QList<Approval> &approvals, const ClientClock &clock)
{
    const auto goalTitle = [&crew](const QString &goalId) {
        const HomeGoal *goal = crew.goal(goalId);
        return goal ? goal->title : QString();
    };
    for (const HomeItem &item : crew.chief.items) {
        if (const auto *approval = std::get_if<HomeItem::Approval>(&item.value)) {
            const auto draft = std::find_if(approvals.begin(), approvals.end(),
                                            [&](const Approval &a) { return a.id == approval->pid; });
            // A draft the chief list names but the approvals list lacks has no text to show, so
            // the next chief item gets its turn.
            if (draft == approvals.end())
                continue;
            const DraftFields fields = ApprovalRules::draftFields(*draft, clock.timeZone());
            const QString body = fields.body.trimmed();
            // The short form needs a draft that is not from an earlier day and a body of 1 to 40
            // words. An older draft takes the long form however short it is.
            if (!ApprovalRules::isFromEarlierDay(*draft, clock) && !body.isEmpty()
                && wordCount(body) <= WatchFirst::shortWords) {
                QString to;
                // The order of the labels is their priority: the first one the draft has a value
                // for becomes the addressee, and without a match it stays empty.
                for (const char *label : {"To", "Attendees", "Channel", "Platform"}) {
                    if (const auto value = fields.value(QString::fromLatin1(label))) {
                        to = *value;
                        break;
                    }
                }
                return WatchFirst::shortApproval(approval->pid, to, body);
            }
            // "\r\n" comes first among the alternatives so that the pair counts as one line break.
            // Empty parts are skipped, and an empty body leaves no lines, in which case the
            // headline stands in.
            static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|[\\n\\r\\x{0085}\\x{2028}\\x{2029}]"));
            const QStringList lines = body.split(lineBreak, Qt::SkipEmptyParts);
            return WatchFirst::longApproval(approval->pid,
                                            lines.isEmpty() ? ApprovalRules::headline(*draft) : lines.first());
        }
        if (const auto *step = std::get_if<HomeItem::Step>(&item.value))
            return WatchFirst::step(step->goalId, step->taskId, step->title, goalTitle(step->goalId),
                                    QStringLiteral("Done"));
        if (const auto *waiting = std::get_if<HomeItem::Waiting>(&item.value))
            return WatchFirst::step(waiting->goalId, waiting->taskId, waiting->title, goalTitle(waiting->goalId),
                                    QStringLiteral("It came in"));
        if (const auto *setup = std::get_if<HomeItem::Setup>(&item.value)) {
            const HomeGoal *goal = crew.goal(setup->goalId);
            const QString helper = goal ? goal->helper.name : QString();
            const QString line = crew.viewer.facesOn && !helper.isEmpty()
                ? QStringLiteral("Answer ") + helper + QStringLiteral("'s questions on your iPhone.")
                : QStringLiteral("Answer the questions on your iPhone.");
            return WatchFirst::setup(setup->goalId, line);
        }
    }
    // Reached when the list is empty or holds nothing but entries that were passed over, such as
    // unlisted drafts.
    return WatchFirst::nothing();
}

bool finishesWeek(const Plan &plan, const QString &taskId, const QString &today)
{
    const auto monday = weekStart(today);
    if (!monday)
        return false;
    const QString sunday = QDate::fromString(*monday, Qt::ISODate).addDays(6).toString(QStringLiteral("yyyy-MM-dd"));
    bool ticksOpenStep = false;
    bool othersDone = true;
    for (const GoalTask &task : plan.tasks) {
        // Days are compared as text, which matches calendar order because the parts are
        // zero-padded and run from year to day: "2025-09-30" sorts before "2025-10-01". The
        // plainDay() check keeps out text for which that would not hold.
        const bool counted = (task.status == u"open" || task.status == u"done") && plainDay(task.day)
            && task.day >= *monday && task.day <= sunday;
        if (!counted)
            continue;
        if (task.id == taskId) {
            if (task.status == u"open")
                ticksOpenStep = true;
        } else if (task.status != u"done") {
            othersDone = false;
        }
    }
    // Both conditions are needed: a step that is already done, or whose day lies outside this
    // week, gives false even when the rest of the week is done.
    return ticksOpenStep && othersDone;
}

QString tickLine(const Plan &plan, const QString &taskId, const QString &note)
{
    const Counts c = counts(plan);
    // An open step is counted as if the tick had happened. Once the plan shows it as done, nothing
    // is added, so the same tick is not counted twice.
    const bool aboutToBeDone = std::any_of(plan.tasks.begin(), plan.tasks.end(), [&](const GoalTask &task) {
        return task.id == taskId && task.status == u"open";
    });
    int done = c.done;
    bool halfway = false;
    if (aboutToBeDone) {
        // With 2 of 6 done, this asks about the move from 2 to 3 out of 6. A step that carries a
        // note leaves the halfway mark out.
        halfway = note.isEmpty() && Milestones::crossedHalfway(c.done, c.done + 1, c.total);
        done += 1;
    }
    return Milestones::tickLine(done, c.total, halfway);
}

} // namespace WatchHome
