// The rows and body a draft card shows, and the text helpers they need.
#include "base/Graphemes.h"
#include "base/ISODates.h"
#include "decisions/ApprovalArgs.h"
#include "decisions/ApprovalRules.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

using namespace ApprovalArgs;

namespace {
using Row = DraftFields::Row;

// Turns a draft's arguments into labelled rows and a body, choosing one layout per tool.
// draftFields takes the first branch that fits, passes its candidate rows through keep to drop
// blank ones, and leaves unnamed tools to otherTool. mailHeader then rearranges such rows for a
// mail view, with cleanSubject deciding whether the subject adds anything to the title. timeRange
// words the start and end of events, here and in the explanation sentence. bodyKey and
// hasTextOrStart read the arguments directly and do not depend on the rows.
bool isBlank(const std::optional<QString> &value)
{
    return !value || value->trimmed().isEmpty();
}

// Rows whose value is absent or blank are left out; the rest keep their order.
QList<Row> keep(const QList<std::pair<const char *, std::optional<QString>>> &candidates)
{
    QList<Row> rows;
    // Trimming is only for the test; the row keeps the value as it came, surrounding spaces
    // included.
    for (const auto &[label, value] : candidates)
        if (!isBlank(value))
            rows.append(Row{QString::fromLatin1(label), *value});
    return rows;
}

bool isTool(const Approval &approval, std::initializer_list<const char *> tools)
{
    // The comparison is exact, so case matters.
    return std::any_of(tools.begin(), tools.end(),
                       [&](const char *tool) { return approval.type == QLatin1String(tool); });
}

DraftFields otherTool(const Approval &approval)
{
    // Keys come in QMap order: UTF-16 order, which is code-point order for every key
    // without characters above U+FFFF.
    QList<Row> rows;
    for (auto it = approval.args.cbegin(); it != approval.args.cend(); ++it) {
        // Nested values have no single line of text to show, so they get no row.
        if (it->kind() == JSONValue::Kind::Object || it->kind() == JSONValue::Kind::Array)
            continue;
        const auto valueText = it->text();
        if (!isBlank(valueText))
            rows.append(Row{ApprovalRules::humanize(it.key()), *valueText});
    }
    return {rows, QString()};
}

QString formatted(const QDateTime &instant, const QTimeZone &zone, const QString &pattern)
{
    // The instant moves to the target zone before formatting, so both day and time are that
    // zone's. The C locale keeps month and day names English on any system.
    return QLocale::c().toString(instant.toTimeZone(zone), pattern);
}
} // namespace

namespace ApprovalRules {

DraftFields draftFields(const Approval &approval, const QTimeZone &zone)
{
    const JSONValue::Object &args = approval.args;
    const auto arg = [&](const char *key) { return text(args, QString::fromLatin1(key)); };
    const auto list = [&](const char *key) { return listText(args, QString::fromLatin1(key)); };
    const auto pick = [&](const char *first, const char *second) {
        return either(args, QString::fromLatin1(first), QString::fromLatin1(second));
    };

    // Must come first, since isEmail also accepts drafts without a tool name, which no later tool
    // test would match. The sender comes from the draft itself, not from its arguments.
    if (isEmail(approval))
        return {keep({{"From", approval.from},
                      {"To", list("to")},
                      {"Cc", list("cc")},
                      {"Bcc", list("bcc")},
                      {"Subject", arg("subject")}}),
                arg("body").value_or(QString())};
    if (isTool(approval, {"slack_send_message"}))
        return {keep({{"Channel", arg("channel")}}), pick("text", "message").value_or(QString())};
    if (isTool(approval, {"social_post"})) {
        const QString platform = arg("platform").value_or(QStringLiteral("Social"));
        // humanize only capitalizes first letters and would give "Linkedin", hence the special
        // case.
        const QString shown = platform == QLatin1String("linkedin") ? QStringLiteral("LinkedIn") : humanize(platform);
        QString body = arg("body").value_or(QString());
        const auto firstComment = arg("first_comment");
        // The comment is posted along with the post, so it joins the body where the approver reads
        // it.
        if (firstComment && !firstComment->isEmpty())
            body += QStringLiteral("\n\nFirst comment (attaches right after):\n") + *firstComment;
        return {keep({{"Platform", shown}}), body};
    }
    // timeRange returns an empty string when both ends are blank, and keep then drops the "When"
    // row.
    if (isTool(approval, {"calendar_create", "outlook_calendar_create"}))
        return {keep({{"Title", pick("summary", "subject")},
                      {"When", timeRange(arg("start").value_or(QString()), arg("end").value_or(QString()), zone)},
                      {"Attendees", list("attendees")},
                      {"Location", arg("location")}}),
                pick("body", "description").value_or(QString())};
    if (isTool(approval, {"calendar_respond", "outlook_calendar_respond"}))
        return {keep({{"Event", pick("summary", "event_id")}, {"Response", pick("response", "rsvp")}}), QString()};
    if (isTool(approval, {"goody_send_gift"})) {
        const auto message = arg("message");
        return {keep({{"To", pick("recipient", "to")}, {"Gift", pick("name", "product")}, {"Amount", arg("amount")}}),
                message ? QStringLiteral("Note: ") + *message : QString()};
    }
    if (isTool(approval, {"qb_create_invoice", "qb_send_invoice"}))
        return {keep({{"Customer", pick("customer", "to")},
                      {"Amount", pick("amount", "total")},
                      {"Invoice", pick("number", "doc_number")}}),
                arg("memo").value_or(QString())};
    // Settings show no rows; explanation() puts the field and value into words. The test follows
    // the named tools for the same reason as in kind().
    if (isSetting(approval))
        return {};
    // Without this branch these tools would fall through to otherTool and list their raw
    // arguments. explanation() has a sentence for each of them.
    if (isTool(approval,
               {"standing_rule_create", "standing_rule_revoke", "routine_create", "routine_retire", "web_task"}))
        return {};
    // Other tools, imessage_send for one, show their plain arguments as rows and have no body.
    return otherTool(approval);
}

QList<DraftFields::Row> mailHeader(const DraftFields &fields, const QString &title, bool headerOnly)
{
    QList<Row> rows;
    // Looking rows up by label fixes the order From, To, Cc, Bcc, whatever order the fields came
    // in.
    for (const char *label : {"From", "To", "Cc", "Bcc"})
        if (const auto value = fields.value(QString::fromLatin1(label)))
            rows.append(Row{QString::fromLatin1(label), *value});
    // The subject is left out when the title already says it: with the title "Lunch", the subject
    // "Re: Lunch" cleans to the same text and gets no row.
    if (const auto subject = fields.value(QStringLiteral("Subject")); subject && cleanSubject(*subject) != title)
        rows.append(Row{QStringLiteral("Subject"), *subject});
    if (headerOnly)
        return rows;
    // Labels kept out of the trailing rows. The mail ones were dealt with above, and without this
    // list a subject dropped as a repeat would come back here; "Field" and "Value" are not shown
    // at all.
    static const QStringList header
        = {QStringLiteral("To"),   QStringLiteral("Cc"),    QStringLiteral("Bcc"),  QStringLiteral("Subject"),
           QStringLiteral("From"), QStringLiteral("Field"), QStringLiteral("Value")};
    for (const Row &row : fields.rows)
        if (!header.contains(row.label))
            rows.append(row);
    return rows;
}

QString timeRange(const QString &rawStart, const QString &rawEnd, const QTimeZone &zone)
{
    const QString start = trimBlanks(rawStart);
    const QString end = trimBlanks(rawEnd);
    if (start.isEmpty() && end.isEmpty())
        return {};
    const auto from = ISODates::parse(start);
    const auto to = ISODates::parse(end);
    // When neither end can be read as a date the texts are shown as given: "tomorrow" and "noon"
    // become "tomorrow to noon", and a single one stands alone.
    if (!from && !to) {
        QStringList texts;
        for (const QString &text : {start, end})
            if (!text.isEmpty())
                texts.append(text);
        return texts.join(QStringLiteral(" to "));
    }
    // A blank end does not count against all-day, but one end with a time of day makes the whole
    // range timed.
    const bool allDay = (start.isEmpty() || ISODates::isDay(start)) && (end.isEmpty() || ISODates::isDay(end));
    // Plain days are formatted in UTC rather than in the viewer's zone, so that zone cannot move
    // them to a neighbouring day.
    const QTimeZone shown = allDay ? QTimeZone::utc() : zone;
    const auto day = [&](const QDateTime &at) { return formatted(at, shown, QStringLiteral("ddd, MMM d")); };
    const auto time = [&](const QDateTime &at) { return formatted(at, shown, QStringLiteral("h:mm AP")); };

    if (!from)
        return QStringLiteral("Ends ") + day(*to) + (allDay ? QString() : QString(QStringLiteral(", ") + time(*to)));
    if (allDay) {
        const QString a = day(*from);
        const QString b = to ? day(*to) : QString();
        // A missing, unreadable or equal end means one day: "Tue, Mar 4 (all day)". Otherwise it
        // reads "Tue, Mar 4 to Thu, Mar 6".
        if (b.isEmpty() || b == a)
            return a + QStringLiteral(" (all day)");
        return a + QStringLiteral(" to ") + b;
    }
    const QString startText = day(*from) + QStringLiteral(", ") + time(*from);
    if (!to)
        return startText;
    // Days are compared after conversion to the shown zone. Within one day the end is only a time,
    // as in "Tue, Mar 4, 9:00 AM to 10:30 AM"; a range that crosses local midnight names both
    // days.
    if (day(*from) == day(*to))
        return startText + QStringLiteral(" to ") + time(*to);
    return startText + QStringLiteral(" to ") + day(*to) + QStringLiteral(", ") + time(*to);
}

QString humanize(const QString &text)
{
    static const QRegularExpression extension(QStringLiteral("\\.[A-Za-z0-9]+$"));
    static const QRegularExpression joiners(QStringLiteral("[_-]+"));
    QString plain = text;
    // The extension goes first, and only the last one: "follow_up-note.txt" becomes
    // "follow_up-note", then "Follow Up Note".
    plain.remove(extension);
    plain.replace(joiners, QStringLiteral(" "));
    QStringList pieces = plain.split(QLatin1Char(' '));
    for (QString &piece : pieces) {
        piece = Graphemes::capitalizeFirst(piece);
    }
    return trimBlanks(pieces.join(QLatin1Char(' ')));
}

std::optional<QString> bodyKey(const Approval &approval)
{
    // The order is the priority: a draft with both "body" and "message" is edited through "body".
    for (const char *key : {"body", "text", "message"})
        if (string(approval.args, QString::fromLatin1(key)))
            return QString::fromLatin1(key);
    return std::nullopt;
}

bool hasTextOrStart(const Approval &approval)
{
    if (bodyKey(approval))
        return true;
    const auto start = string(approval.args, QStringLiteral("start"));
    // A start that does not parse as a date does not count.
    return start && ISODates::parse(*start).has_value();
}

} // namespace ApprovalRules
