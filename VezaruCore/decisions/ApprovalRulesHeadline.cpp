// A draft's headline, what approving it does, its age and the today check.
#include "base/ISODates.h"
#include "decisions/ApprovalArgs.h"
#include "decisions/ApprovalRules.h"

#include <QRegularExpression>
#include <QSet>

using namespace ApprovalArgs;

namespace {
// Words a draft's headline, the sentence on what approving it does, and its age, and finds drafts
// whose talk of today has gone stale. headline and explanation both begin with fieldAndValue and
// isSettingsChange, so a settings change gets its own wording before any other rule applies. For
// the rest, headline shortens the summary through cleanSummary or replaces it with the subject
// when repeatsSubject finds that nothing is lost, while explanation picks a sentence by tool name.
// isFromEarlierDay builds on mentionsToday and compares days by the client's clock.
const auto unicode = QRegularExpression::UseUnicodePropertiesOption;
// Unicode properties let \b and \s recognize letters and spaces beyond ASCII; patterns that read
// free text need this.
const auto caseless = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

const QSet<QString> &stopWords()
{
    // Filler that tells the reader nothing beyond the subject. Entries must be lower case, because
    // repeatsSubject lowers the text before looking words up. "e-mail" can match as one entry
    // because the word pattern there allows hyphens.
    static const QSet<QString> words = {
        QStringLiteral("send"),     QStringLiteral("sending"), QStringLiteral("email"), QStringLiteral("e-mail"),
        QStringLiteral("mail"),     QStringLiteral("message"), QStringLiteral("reply"), QStringLiteral("replying"),
        QStringLiteral("response"), QStringLiteral("draft"),   QStringLiteral("to"),    QStringLiteral("a"),
        QStringLiteral("an"),       QStringLiteral("the"),     QStringLiteral("and"),   QStringLiteral("with"),
        QStringLiteral("subject"),  QStringLiteral("for"),     QStringLiteral("of"),    QStringLiteral("re"),
        QStringLiteral("fw"),       QStringLiteral("fwd"),
    };
    return words;
}

const QRegularExpression &todayPattern()
{
    // The English phrases need word boundaries, so "todays" does not match. The last alternative
    // has none and also matches inside a longer word.
    static const QRegularExpression pattern(
        QStringLiteral("\\btoday\\b|\\btonight\\b|\\bthis morning\\b|\\bthis afternoon\\b|\\bthis evening\\b"
                       "|\\bjust now\\b|\\bearlier today\\b|\\ba moment ago\\b|")
            + QString::fromUtf8("\u05D4\u05D9\u05D5\u05DD"),
        caseless);
    return pattern;
}

// The lower-cased "field" argument and the trimmed text of "value" of a settings change.
std::pair<QString, QString> fieldAndValue(const Approval &approval)
{
    // Lowering the field lets the comparisons below use one spelling: "VIP_Add" is handled as
    // "vip_add".
    const QString field = string(approval.args, QStringLiteral("field")).value_or(QString()).toLower();
    const QString value = trimBlanks(text(approval.args, QStringLiteral("value")).value_or(QString()));
    return {field, value};
}

bool isSettingsChange(const Approval &approval, const QString &field)
{
    // rules_update counts even without a field, so the functions that follow must cope with an
    // empty one.
    return approval.type == QLatin1String("rules_update") || !field.isEmpty();
}

std::optional<QString> settingsHeadline(const QString &field, const QString &value)
{
    // The VIP and quiet-hours lines need a value to make sense. Without one they fall to the
    // general line, so a bare "vip_add" reads "Update Vip Add".
    if (field == QLatin1String("vip_add") && !value.isEmpty())
        return QStringLiteral("Add ") + value + QStringLiteral(" to your VIP list");
    if (field == QLatin1String("vip_remove") && !value.isEmpty())
        return QStringLiteral("Remove ") + value + QStringLiteral(" from your VIP list");
    if (field == QLatin1String("quiet") && !value.isEmpty())
        return QStringLiteral("Set quiet hours to ") + value;
    if (field == QLatin1String("signature"))
        return QStringLiteral("Update your email signature");
    // Only an empty field gives no line, and headline() then goes on to the summary.
    if (field.isEmpty())
        return std::nullopt;
    // Any other field: "work_hours" with the value "9-5" gives "Update Work Hours: 9-5".
    QString line = QStringLiteral("Update ") + ApprovalRules::humanize(field);
    if (!value.isEmpty())
        line += QStringLiteral(": ") + value;
    return line;
}

QString settingsExplanation(const QString &field, const QString &value)
{
    const QString quote = QStringLiteral("\"");
    if (field == QLatin1String("vip_add"))
        return QStringLiteral("Adds ") + value + QStringLiteral(" to the people who always reach you.");
    if (field == QLatin1String("vip_remove"))
        return QStringLiteral("Removes ") + value + QStringLiteral(" from the people who always reach you.");
    if (field == QLatin1String("keyword_add"))
        return QStringLiteral("Anything mentioning ") + quote + value + quote
            + QStringLiteral(" will always reach you.");
    if (field == QLatin1String("keyword_remove"))
        return quote + value + quote + QStringLiteral(" will stop interrupting you.");
    if (field == QLatin1String("quiet"))
        return QStringLiteral("Sets quiet hours to ") + value + QStringLiteral(".");
    // An empty value would leave empty quotes, so it gets a sentence of its own. The QString(...)
    // around the other arm gives both arms one type even where + yields a string builder.
    if (field == QLatin1String("signature"))
        return value.isEmpty() ? QStringLiteral("Changes how emails it sends for you sign off.")
                               : QString(QStringLiteral("Emails it sends for you will sign off ") + quote + value
                                         + quote + QStringLiteral("."));
    if (field == QLatin1String("cos_name"))
        return value.isEmpty()
            ? QStringLiteral("Changes the name your Zurur iv Adoze goes by.")
            : QString(QStringLiteral("Your Zurur iv Adoze will go by ") + value + QStringLiteral("."));
    if (field == QLatin1String("tone"))
        return value.isEmpty() ? QStringLiteral("Changes the tone it writes in.")
                               : QString(QStringLiteral("It will write in a ") + value + QStringLiteral(" tone."));
    // The general sentence also covers a missing field, so unlike settingsHeadline this function
    // has text for every input. "work_hours" with "9-5" gives "Changes Work Hours to 9-5."
    QString line
        = QStringLiteral("Changes ") + ApprovalRules::humanize(field.isEmpty() ? QStringLiteral("a setting") : field);
    if (!value.isEmpty())
        line += QStringLiteral(" to ") + value;
    return line + QStringLiteral(".");
}

// Texts of an argument for removal from a summary: an array's scalars, or the value's own text.
QStringList addressTexts(const JSONValue &value)
{
    QStringList texts;
    // Recipients may come as a list or as a single value; nested lists and objects inside a list
    // are passed over.
    if (const JSONValue::Array *elements = value.arrayPtr()) {
        for (const JSONValue &element : *elements)
            if (element.kind() != JSONValue::Kind::Object && element.kind() != JSONValue::Kind::Array)
                if (auto t = element.text())
                    texts.append(*t);
    } else if (auto t = value.text()) {
        texts.append(*t);
    }
    return texts;
}
} // namespace

namespace ApprovalRules {

QString headline(const Approval &approval)
{
    const auto [field, value] = fieldAndValue(approval);
    // With a settings line available the summary is not looked at.
    if (isSettingsChange(approval, field))
        if (auto line = settingsHeadline(field, value))
            return *line;

    const QString &summary = approval.summary;
    // A result that comes out empty never stands as a headline; the next rule speaks.
    if (!summary.isEmpty() && headlineKind(approval) == QLatin1String("meeting")) {
        // cleanSummary returns nothing only for a summary made up of blanks.
        const QString cleaned = cleanSummary(summary);
        if (!cleaned.isEmpty())
            return cleaned;
    }
    const QString subject = trimBlanks(string(approval.args, QStringLiteral("subject")).value_or(QString()));
    // The subject replaces the summary only if the summary quotes it word for word and adds
    // nothing but filler and recipients. "Send email to Sales Team: Re: Lunch", with that subject
    // and "Sales Team" in "to", becomes "Lunch".
    if (!subject.isEmpty() && summary.contains(subject) && repeatsSubject(summary, subject, approval.args)) {
        const QString cleaned = cleanSubject(subject);
        // A subject that is only a prefix, such as "Re:", cleans to nothing, and the summary
        // stands.
        if (!cleaned.isEmpty())
            return cleaned;
    }
    if (!summary.isEmpty())
        return summary;
    return QStringLiteral("A draft is ready for your approval.");
}

QString cleanSubject(const QString &subject)
{
    // The group repeats, so stacked prefixes go in one pass: "Re: FW: Lunch" becomes "Lunch".
    static const QRegularExpression prefixes(QStringLiteral("^(\\s*(re|fwd?|fw)\\s*:\\s*)+"), caseless);
    QString cleaned = subject;
    cleaned.remove(prefixes);
    return trimBlanks(cleaned);
}

QString cleanSummary(const QString &summary)
{
    // The order matters: removing ISO dates leaves gaps that the later steps close. "Team sync,
    // 2025-03-04, room 2" becomes "Team sync, , room 2", then "Team sync,, room 2" once the space
    // before the comma goes, then "Team sync, room 2" once doubled marks collapse. The last two
    // steps trim separators left at either end.
    static const QList<std::pair<QRegularExpression, QString>> steps = {
        {QRegularExpression(QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}(?:T\\d{2}:\\d{2}(?::\\d{2})?(?:\\.\\d+)?"
                                           "(?:Z|[+-]\\d{2}:?\\d{2})?)?\\b"),
                            unicode),
         QString()},
        {QRegularExpression(QStringLiteral("\\s{2,}"), unicode), QStringLiteral(" ")},
        {QRegularExpression(QStringLiteral("\\s+([,.;:])"), unicode), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("([,.;:])[,.;:]+"), unicode), QStringLiteral("\\1")},
        {QRegularExpression(QStringLiteral("[\\s,;:-]+$"), unicode), QString()},
        {QRegularExpression(QStringLiteral("^[\\s,;:-]+"), unicode), QString()},
    };
    QString cleaned = summary;
    for (const auto &[pattern, replacement] : steps)
        cleaned.replace(pattern, replacement);
    cleaned = trimBlanks(cleaned);
    // A summary that was nothing but a date keeps it rather than turning empty.
    return cleaned.isEmpty() ? trimBlanks(summary) : cleaned;
}

bool repeatsSubject(const QString &summary, const QString &subject, const JSONValue::Object &args)
{
    static const QRegularExpression address(QStringLiteral("[^\\s@]+@[^\\s@]+"), unicode);
    static const QRegularExpression word(QStringLiteral("[a-z][a-z'-]*"));
    // The subject is replaced by a space, not by nothing, so the words on either side do not run
    // together.
    QString rest = summary.split(subject).join(QLatin1Char(' '));
    for (const char *key : {"to", "cc", "bcc"}) {
        const auto it = args.constFind(QString::fromLatin1(key));
        if (it == args.cend())
            continue;
        for (const QString &text : addressTexts(*it))
            if (!text.isEmpty())
                rest.replace(text, QStringLiteral(" "));
    }
    // The draft's own recipients are gone by now, so an address still left is news that the
    // subject would hide.
    if (address.match(rest).hasMatch())
        return false;
    const QString lower = rest.toLower();
    // One word outside the filler list is enough to keep the summary: in "Send draft to Finance:
    // Lunch", "finance" is such a word unless it is a recipient. Digits and punctuation are not
    // checked.
    for (auto it = word.globalMatch(lower); it.hasNext();)
        if (!stopWords().contains(it.next().captured()))
            return false;
    return true;
}

QString explanation(const Approval &approval, const QTimeZone &zone)
{
    const auto [field, value] = fieldAndValue(approval);
    // Comes before the tool names, so a draft with a non-empty "field" gets the settings sentence
    // whatever its tool is.
    if (isSettingsChange(approval, field))
        return settingsExplanation(field, value);

    const JSONValue::Object &args = approval.args;
    const auto n = [&](const char *key) { return nonEmpty(args, QString::fromLatin1(key)); };
    // Takes the first key that has a value, in the order given, and the fallback otherwise, so the
    // sentences below have no holes.
    const auto chain = [&](std::initializer_list<const char *> keys, const QString &fallback) -> QString {
        for (const char *key : keys)
            if (auto value = n(key))
                return *value;
        return fallback;
    };
    // A lambda, so the range is worked out only for the tools that show one.
    const auto when = [&]() { return timeRange(n("start").value_or(QString()), n("end").value_or(QString()), zone); };
    const QString quote = QStringLiteral("\"");
    const QString &tool = approval.type;

    // With every part present: Puts "Team sync" on your calendar, Tue, Mar 4, 9:00 AM to 10:00 AM,
    // and invites Sales, Finance. Each part after "calendar" is left out when it has nothing to
    // show.
    if (tool == QLatin1String("calendar_create") || tool == QLatin1String("outlook_calendar_create")) {
        QString line = QStringLiteral("Puts ") + quote + chain({"summary", "subject"}, QStringLiteral("this")) + quote
            + QStringLiteral(" on your calendar");
        if (const QString range = when(); !range.isEmpty())
            line += QStringLiteral(", ") + range;
        QStringList attendees;
        const auto invited = args.constFind(QStringLiteral("attendees"));
        // The iterator is checked against the end before use. Only a list counts here, and its
        // nested elements are skipped.
        if (const JSONValue::Array *list = invited != args.cend() ? invited->arrayPtr() : nullptr)
            for (const JSONValue &element : *list)
                if (element.kind() != JSONValue::Kind::Object && element.kind() != JSONValue::Kind::Array)
                    if (auto t = element.text())
                        attendees.append(*t);
        if (!attendees.isEmpty())
            line += QStringLiteral(", and invites ") + attendees.join(QStringLiteral(", "));
        return line + QStringLiteral(".");
    }
    if (tool == QLatin1String("zoom_schedule_meeting")) {
        QString line = QStringLiteral("Creates a Zoom meeting");
        // An empty fallback means the topic is optional; without topic and times the line reads
        // "Creates a Zoom meeting and sends the invite."
        if (const QString topic = chain({"topic", "summary"}, QString()); !topic.isEmpty())
            line += QStringLiteral(" ") + quote + topic + quote;
        if (const QString range = when(); !range.isEmpty())
            line += QStringLiteral(" for ") + range;
        return line + QStringLiteral(" and sends the invite.");
    }
    // The fallback "to" fills the place of the answer: "yes" gives Replies yes "Team sync". and no
    // answer gives Replies to "Team sync".
    if (tool == QLatin1String("calendar_respond") || tool == QLatin1String("outlook_calendar_respond"))
        return QStringLiteral("Replies ") + chain({"response", "rsvp"}, QStringLiteral("to")) + QStringLiteral(" ")
            + quote + chain({"summary", "event_id"}, QStringLiteral("the invitation")) + quote + QStringLiteral(".");
    if (tool == QLatin1String("goody_send_gift")) {
        QString line = QStringLiteral("Sends ") + chain({"name", "product"}, QStringLiteral("a gift"))
            + QStringLiteral(" to ") + chain({"recipient", "to"}, QStringLiteral("them"));
        if (const auto amount = n("amount"))
            line += QStringLiteral(" (") + *amount + QStringLiteral(")");
        return line + QStringLiteral(".");
    }
    if (tool == QLatin1String("qb_create_invoice") || tool == QLatin1String("qb_send_invoice")) {
        // Both invoice tools share the sentence and differ only in the verb.
        QString line
            = (tool == QLatin1String("qb_create_invoice") ? QStringLiteral("Creates") : QStringLiteral("Sends"))
            + QStringLiteral(" an invoice for ") + chain({"customer", "to"}, QStringLiteral("the customer"));
        if (const QString amount = chain({"amount", "total"}, QString()); !amount.isEmpty())
            line += QStringLiteral(" of ") + amount;
        return line + QStringLiteral(".");
    }
    if (tool == QLatin1String("standing_rule_create")) {
        const auto listed = listText(args, QStringLiteral("recipients"));
        // The "recipients" list comes first, then "to", then a general phrase; a list that yields
        // empty text counts as missing.
        const QString recipients
            = listed && !listed->isEmpty() ? *listed : chain({"to"}, QStringLiteral("these addresses"));
        QString line
            = QStringLiteral("From now on, emails to ") + recipients + QStringLiteral(" send without asking you first");
        if (const auto cap = n("dailyCap"))
            line += QStringLiteral(", up to ") + *cap + QStringLiteral(" a day");
        return line + QStringLiteral(". You get a receipt each time.");
    }
    if (tool == QLatin1String("standing_rule_revoke"))
        return QStringLiteral("Stops a send-without-asking rule. Those emails wait for your tap again.");
    if (tool == QLatin1String("routine_create")) {
        // Time, days and message are each optional, as in: Sets a reminder at 9:00 (Mon): "Stand
        // up".
        QString line = QStringLiteral("Sets a reminder");
        if (const auto time = n("time"))
            line += QStringLiteral(" at ") + *time;
        if (const QString days = chain({"days", "dayOfWeek"}, QString()); !days.isEmpty())
            line += QStringLiteral(" (") + days + QStringLiteral(")");
        if (const auto message = n("message"))
            line += QStringLiteral(": ") + quote + *message + quote;
        return line + QStringLiteral(".");
    }
    if (tool == QLatin1String("routine_retire"))
        return QStringLiteral("Stops a reminder you set up.");
    if (tool == QLatin1String("imessage_send"))
        return QStringLiteral("Texts ") + chain({"to", "recipient"}, QStringLiteral("them"))
            + QStringLiteral(" from your own iMessage.");
    if (tool == QLatin1String("web_task"))
        return QStringLiteral("Opens ") + chain({"url"}, QStringLiteral("a public web page"))
            + QStringLiteral(" and reads it for you.");
    // Tools without a sentence, emails and Slack messages among them, give an empty string, so
    // callers must expect one.
    return {};
}

QString relativeTime(const QString &created, const QDateTime &now)
{
    const auto made = ISODates::parse(created);
    // An unreadable creation time gives no age at all.
    if (!made)
        return {};
    const qint64 minutes = made->secsTo(now) / 60; // truncated toward zero
    // A creation time ahead of now makes the minutes negative and also reads as "just now", as
    // does anything under two full minutes.
    if (minutes < 2)
        return QStringLiteral("just now");
    if (minutes <= 59)
        return QString::number(minutes) + QStringLiteral(" min ago");
    // Whole hours are rounded down, and the plural starts where the number reaches 2: 119 minutes
    // is "1 hour ago", 120 is "2 hours ago".
    if (minutes <= 1439)
        return QString::number(minutes / 60) + QStringLiteral(" hour")
            + (minutes >= 120 ? QStringLiteral("s") : QString()) + QStringLiteral(" ago");
    // Days work the same way: 2879 minutes is "1 day ago", 2880 is "2 days ago".
    return QString::number(minutes / 1440) + QStringLiteral(" day")
        + (minutes >= 2880 ? QStringLiteral("s") : QString()) + QStringLiteral(" ago");
}

bool mentionsToday(const Approval &approval)
{
    QStringList texts;
    if (!approval.summary.isEmpty())
        texts.append(approval.summary);
    for (const char *key : {"subject", "body", "text", "message"})
        if (auto value = string(approval.args, QString::fromLatin1(key)); value && !value->isEmpty())
            texts.append(*value);
    if (texts.isEmpty())
        return false;
    // The separator keeps a phrase from forming across two texts: one ending in "this" followed by
    // one starting with "morning" does not match.
    return todayPattern().match(texts.join(QStringLiteral(" \n "))).hasMatch();
}

bool isFromEarlierDay(const Approval &approval, const ClientClock &clock)
{
    // A draft that does not speak of today is not reported, however old it is.
    if (!mentionsToday(approval))
        return false;
    const auto made = ISODates::parse(approval.created);
    // With talk of today and no readable creation time, the draft is treated as an earlier day's.
    if (!made)
        return true;
    // The days are compared as text, so this relies on dayString giving strings that sort in date
    // order. A draft made today or later returns false.
    return clock.dayString(*made) < clock.dayString(clock.now());
}

} // namespace ApprovalRules
