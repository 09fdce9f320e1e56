/*
 * Turns the chat lines of the open group into rows ready for a Qt view. An update takes the lines,
 * the time and the zone from GroupsModel, works out day headers, runs, labels and linked text for
 * each line, adds the right to remove, and hands the rows to the KeyedList base. Role reads are
 * then answered mostly from the stored row. Day and time texts therefore stay as built until the
 * next update, even when midnight passes.
 */
#include "groups/GroupChatListModel.h"

#include "base/Clock.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupText.h"
#include "groups/GroupsCopy.h"

#include <QColor>

// Views bind to these names, so changing one breaks its bindings. A role added here also needs a
// case in roleData, or it reads as an invalid value.
QHash<int, QByteArray> GroupChatListModel::roleNames() const
{
    return {
        {LineIdRole, "lineId"},
        {AuthorIdRole, "authorId"},
        {AuthorNameRole, "authorName"},
        {TextRole, "text"},
        {DateRole, "date"},
        {IsMineRole, "isMine"},
        {StateRole, "sendState"},
        {FailureRole, "failure"},
        {HiddenRole, "hidden"},
        {RemovedRole, "removed"},
        {IsHelperRole, "isHelper"},
        {HelperNameRole, "helperName"},
        {HelperColourRole, "helperColour"},
        {HelperShapeRole, "helperShape"},
        {UntrustedRole, "untrusted"},
        {CanReportRole, "canReport"},
        {CanBlockRole, "canBlock"},
        {CanRemoveRole, "canRemove"},
        {DayHeaderRole, "dayHeader"},
        {FirstRole, "first"},
        {LastRole, "last"},
        {TimeLabelRole, "timeLabel"},
        {SpokenRole, "spoken"},
        {LinkedTextRole, "linkedText"},
        {InitialsRole, "initials"},
        {HelperLayoutRole, "helperLayout"},
        {HelperTintRole, "helperTint"},
    };
}

namespace {

// A helper's id, else the person's: two helpers are two authors.
QString authorKey(const GroupsModel::Line &line)
{
    // Decided by whether helper details are present, not by the line's kind.
    return line.agent ? line.agent->id : line.authorId;
}

// The date depends on the zone: 23:30 UTC and 00:30 UTC are different days in UTC, but 18:30 and
// 19:30 on one day at UTC-5.
bool sameDay(const QDateTime &a, const QDateTime &b, const QTimeZone &zone)
{
    return a.toTimeZone(zone).date() == b.toTimeZone(zone).date();
}

// The gap is measured between neighbours and the limit is included: 300,000 ms joins, 300,001 ms
// splits. Lines of one author at 0, 4 and 8 minutes thus form one run, though it spans more than
// 300 s.
bool continues(const GroupsModel::Line &before, const GroupsModel::Line &after, const QTimeZone &zone)
{
    return sameDay(before.date, after.date, zone) && authorKey(before) == authorKey(after)
        && before.date.msecsTo(after.date) <= 300'000;
}

} // namespace

QString GroupChatListModel::spokenOf(const GroupsModel::Line &line, const QString &time)
{
    // Comes first so that neither the author nor the text of a hidden line is read out.
    if (line.hidden)
        return GroupsCopy::blockedMessage;
    // Needs both the kind and the details; a helper line without details is spoken like a
    // person's, with authorName.
    if (line.kind == AuthorKind::agent && line.agent)
        return line.agent->name + QStringLiteral(", ") + GroupAgentsCopy::helper + QStringLiteral(", ") + time
            + QStringLiteral(": ") + line.text;
    const QString author = line.isMine ? GroupsCopy::you : line.authorName;
    // A line on its way or failed speaks its state where a sent line speaks its time. The sent
    // case leaves the switch for the shared return below.
    switch (line.state.kind) {
    case GroupsModel::Line::State::sending:
        return author + QStringLiteral(", ") + GroupsCopy::sending + QStringLiteral(": ") + line.text;
    case GroupsModel::Line::State::failed:
        return author + QStringLiteral(", not sent, ") + line.state.text + QStringLiteral(": ") + line.text;
    case GroupsModel::Line::State::sent:
        break;
    }
    return author + QStringLiteral(", ") + time + QStringLiteral(": ") + line.text;
}

// Depends on its arguments alone, with time and zone passed in, so the same input gives the same
// rows. An empty list gives no rows.
QList<GroupChatRow> GroupChatListModel::rowsOf(const QList<GroupsModel::Line> &lines, const QDateTime &now,
                                               const QTimeZone &zone)
{
    QList<GroupChatRow> rows;
    rows.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const GroupsModel::Line &line = lines.at(i);
        GroupChatRow row;
        row.line = line;
        const GroupsModel::Line *previous = i > 0 ? &lines.at(i - 1) : nullptr;
        // The first line has no predecessor and so gets a day header, as does each line whose date
        // differs from the one before.
        if (!previous || !sameDay(previous->date, line.date, zone)) {
            row.day = GroupsCopy::dayHeader(line.date, now, zone);
            previous = nullptr; // a day header always starts a new run
        }
        row.first = !previous || !continues(*previous, line, zone);
        // Uses the same test as the next line's `first`, so the two agree. For author a at 10:00
        // and 10:03, then b at 10:04, `first` is true, false, true and `last` is false, true,
        // true.
        row.last = i + 1 == lines.size() || !continues(line, lines.at(i + 1), zone);
        row.time = GroupsCopy::timeLabel(line.date, now, zone);
        // Needs row.time, so it must follow the line that sets it.
        row.spoken = spokenOf(line, row.time);
        // Outside text the service did not vouch for gets no links at all.
        row.linked = line.untrusted ? GroupText::escaped(line.text) : GroupText::attributed(line.text);
        rows.append(std::move(row));
    }
    return rows;
}

void GroupChatListModel::update(const GroupsModel &groups)
{
    const Clock *clock = groups.clock();
    // Without a clock in the model, the system's time and zone are used.
    const QDateTime now = clock ? clock->now() : QDateTime::currentDateTimeUtc();
    const QTimeZone zone = clock ? clock->timeZone() : QTimeZone::systemTimeZone();
    QList<GroupChatRow> rows = rowsOf(groups.lines(), now, zone);
    // The right to remove is asked of the group model, which rowsOf does not see, so it is filled
    // in afterwards.
    for (GroupChatRow &row : rows)
        row.canRemove = groups.canRemove(row.line);
    apply(std::move(rows));
}

// Returns a copy, which stays valid when a later update replaces the rows.
std::optional<GroupsModel::Line> GroupChatListModel::line(const QString &lineId) const
{
    const int row = indexOf(lineId);
    return row < 0 ? std::nullopt : std::optional(rows()[row].line);
}

bool GroupChatListModel::isMineAt(int row) const
{
    // The range check comes before the access, so an index of -1 from a view is simply not the
    // person's own.
    return row >= 0 && row < rows().size() && rows()[row].line.isMine;
}

// Maps the line's internal state to the enum registered with Q_ENUM, so views do not depend on
// GroupsModel's values.
static GroupChatListModel::State chatStateOf(GroupsModel::Line::State::Kind kind)
{
    switch (kind) {
    case GroupsModel::Line::State::sending:
        return GroupChatListModel::State::Sending;
    case GroupsModel::Line::State::failed:
        return GroupChatListModel::State::Failed;
    case GroupsModel::Line::State::sent:
        break;
    }
    return GroupChatListModel::State::Sent;
}

QVariant GroupChatListModel::roleData(const GroupChatRow &row, int role) const
{
    const GroupsModel::Line &line = row.line;
    switch (role) {
    case LineIdRole:
        return line.id;
    case AuthorIdRole:
        return line.authorId;
    case AuthorNameRole:
        return line.authorName;
    case TextRole:
        return line.text;
    case DateRole:
        return line.date;
    case IsMineRole:
        return line.isMine;
    case StateRole:
        return int(chatStateOf(line.state.kind));
    case FailureRole:
        return line.state.text;
    case HiddenRole:
        return line.hidden;
    case RemovedRole:
        return line.removed;
    case IsHelperRole:
        // Goes by kind alone, whereas HelperLayoutRole also needs the details. A helper line
        // without them has isHelper true, helperLayout false and an empty helperName.
        return line.kind == AuthorKind::agent;
    case HelperNameRole:
        return line.agent ? line.agent->name : QString();
    case HelperColourRole:
        return line.agent ? line.agent->colour : QString();
    case HelperShapeRole:
        return line.agent ? line.agent->shape : QString();
    case UntrustedRole:
        return line.untrusted;
    case CanReportRole:
        return line.canReport();
    case CanBlockRole:
        return line.canBlock();
    case CanRemoveRole:
        return row.canRemove;
    case DayHeaderRole:
        return row.day;
    case FirstRole:
        return row.first;
    case LastRole:
        return row.last;
    case TimeLabelRole:
        return row.time;
    case SpokenRole:
        return row.spoken;
    case LinkedTextRole:
        return row.linked;
    case InitialsRole:
        // Computed on each read from authorName, unlike the labels stored in the row.
        return GroupText::initials(line.authorName);
    case HelperTintRole: {
        // The helper's colour, or an invalid one (the view's card edge) when absent or unreadable.
        const QColor tint = line.agent ? QColor::fromString(line.agent->colour) : QColor();
        return tint;
    }
    case HelperLayoutRole:
        return line.kind == AuthorKind::agent && line.agent.has_value();
    }
    // A role without a case above yields an invalid QVariant.
    return {};
}
