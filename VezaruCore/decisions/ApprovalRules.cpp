// Kinds, labels and the words of a decision on its way.
#include "decisions/ApprovalRules.h"
#include "decisions/ApprovalArgs.h"

#include <QRegularExpression>

using namespace ApprovalArgs;

// Sorts a draft into a kind by its tool name and arguments, then turns kind keys into the words
// shown on buttons and in the undo bar. The strings that approveLabel and progressWord compare
// against are keys that kind() produces, so a renamed key has to change in both places. isEmail
// and isSetting are the shared tests behind kind(), and headlineKind makes a coarser split of its
// own. actionWord chooses between cancelling and progressWord, and both countdown texts are built
// on it. Apart from constant tables, nothing is kept between calls.
const QList<ApprovalKind> &ApprovalKind::all()
{
    // Labels here are plural while kind() makes singular ones, and equality and hashing cover both
    // members. {"reply", "Replies"} is therefore not equal to the {"reply", "Reply"} that kind()
    // returns, so look entries up by key.
    static const QList<ApprovalKind> kinds = {
        {QStringLiteral("reply"), QStringLiteral("Replies")},
        {QStringLiteral("email"), QStringLiteral("New emails")},
        {QStringLiteral("text"), QStringLiteral("Texts")},
        {QStringLiteral("message"), QStringLiteral("Messages")},
        {QStringLiteral("calendar"), QStringLiteral("Calendar")},
        {QStringLiteral("social"), QStringLiteral("Posts")},
        {QStringLiteral("gift"), QStringLiteral("Gifts")},
        {QStringLiteral("invoice"), QStringLiteral("Invoices")},
        {QStringLiteral("setting"), QStringLiteral("Settings")},
        {QStringLiteral("rule"), QStringLiteral("Trusted senders")},
        {QStringLiteral("routine"), QStringLiteral("Reminders")},
        {QStringLiteral("web"), QStringLiteral("Web pages")},
        {QStringLiteral("other"), QStringLiteral("Other")},
    };
    return kinds;
}

namespace ApprovalRules {

bool isEmail(const Approval &approval)
{
    if (approval.type == QLatin1String("gmail_send") || approval.type == QLatin1String("outlook_mail_send"))
        return true;
    // A named tool settles the question: a non-empty type other than the two mail tools is not an
    // email, even with a "to" argument.
    if (!approval.type.isEmpty())
        return false;
    // Without a tool name one of the three keys is enough. Only the key's presence is tested, not
    // its value.
    return approval.args.contains(QStringLiteral("to")) || approval.args.contains(QStringLiteral("subject"))
        || approval.args.contains(QStringLiteral("body"));
}

bool isSetting(const Approval &approval)
{
    if (approval.type == QLatin1String("rules_update"))
        return true;
    // A non-empty "field" argument marks a setting whatever the tool is, which is why kind() and
    // draftFields ask this only after the tools they name.
    const auto field = string(approval.args, QStringLiteral("field"));
    return field && !field->isEmpty();
}

ApprovalKind kind(const Approval &approval)
{
    // The colon must follow the prefix, with nothing but spaces between: " RE : Lunch" matches,
    // "Regarding: Lunch" does not.
    static const QRegularExpression replySubject(QStringLiteral("^\\s*(re|fwd?)\\s*:"),
                                                 QRegularExpression::CaseInsensitiveOption
                                                     | QRegularExpression::UseUnicodePropertiesOption);
    const auto make = [](const char *key, const char *label) {
        return ApprovalKind{QString::fromLatin1(key), QString::fromLatin1(label)};
    };
    const QString &tool = approval.type;
    // A draft already marked as a reply keeps that kind ahead of all tool rules below.
    if (approval.kind == QLatin1String("reply"))
        return make("reply", "Reply");
    if (isEmail(approval)) {
        // A missing subject counts as empty, so the draft becomes a new email.
        const QString subject = text(approval.args, QStringLiteral("subject")).value_or(QString());
        return replySubject.match(subject).hasMatch() ? make("reply", "Reply") : make("email", "New email");
    }
    if (tool == QLatin1String("slack_send_message"))
        return make("message", "Message");
    if (tool == QLatin1String("imessage_send"))
        return make("text", "Text");
    if (tool == QLatin1String("calendar_create") || tool == QLatin1String("outlook_calendar_create"))
        return make("calendar", "Calendar");
    // The calendar branches share one key and differ only in label, so approveLabel and
    // progressWord treat them alike.
    if (tool == QLatin1String("calendar_respond") || tool == QLatin1String("outlook_calendar_respond"))
        return make("calendar", "Calendar reply");
    if (tool == QLatin1String("zoom_schedule_meeting"))
        return make("calendar", "Meeting");
    if (tool == QLatin1String("social_post"))
        return make("social", "Post");
    if (tool == QLatin1String("goody_send_gift"))
        return make("gift", "Gift");
    if (tool == QLatin1String("qb_create_invoice") || tool == QLatin1String("qb_send_invoice"))
        return make("invoice", "Invoice");
    if (tool == QLatin1String("standing_rule_create") || tool == QLatin1String("standing_rule_revoke"))
        return make("rule", "Trusted sender");
    if (tool == QLatin1String("routine_create") || tool == QLatin1String("routine_retire"))
        return make("routine", "Reminder");
    if (tool == QLatin1String("web_task"))
        return make("web", "Web page");
    // Has to stay behind the tool names: isSetting accepts any tool with a "field" argument and
    // would otherwise claim those drafts too.
    if (isSetting(approval))
        return make("setting", "Setting");
    return make("other", "Action");
}

QString headlineKind(const Approval &approval)
{
    // Coarser than kind(): zoom_schedule_meeting has the key "calendar" there but is "other" here,
    // so headline() does not strip dates from its summary.
    const QString &tool = approval.type;
    if (isEmail(approval) || tool == QLatin1String("slack_send_message"))
        return QStringLiteral("email");
    if (tool == QLatin1String("calendar_create") || tool == QLatin1String("calendar_respond")
        || tool == QLatin1String("outlook_calendar_create") || tool == QLatin1String("outlook_calendar_respond"))
        return QStringLiteral("meeting");
    return QStringLiteral("other");
}

QString approveLabel(const QString &kind)
{
    static const QStringList sending = {QStringLiteral("reply"), QStringLiteral("email"), QStringLiteral("text"),
                                        QStringLiteral("message"), QStringLiteral("gift")};
    if (sending.contains(kind))
        return QStringLiteral("Approve and send");
    if (kind == QLatin1String("calendar"))
        return QStringLiteral("Approve and add");
    // The remaining keys, such as "social" or "invoice", and unknown ones end here.
    return QStringLiteral("Approve");
}

QString progressWord(const QString &kind)
{
    // The fallback below is "Sending", so a kind that sends nothing must be listed here, "other"
    // included.
    static const QStringList applying = {QStringLiteral("setting"), QStringLiteral("rule"), QStringLiteral("routine"),
                                         QStringLiteral("other"),   QStringLiteral("web"),  QStringLiteral("invoice")};
    if (kind == QLatin1String("calendar"))
        return QStringLiteral("Adding to your calendar");
    if (applying.contains(kind))
        return QStringLiteral("Applying");
    return QStringLiteral("Sending");
}

// The undo bar spells it "Canceling"; the send hairline says "Cancelling".
QString actionWord(const QString &kind, DecisionAction action)
{
    // The kind plays no part in a cancel.
    return action == DecisionAction::Cancel ? QStringLiteral("Canceling") : progressWord(kind);
}

QString countdownLine(const QString &kind, DecisionAction action, std::optional<int> secondsLeft)
{
    const QString word = actionWord(kind, action);
    // No count, zero and negative counts all read as "now", and the test comes before the value is
    // used below. For a reply being approved, 0 gives "Sending now", 1 "Sending in 1 second" and 5
    // "Sending in 5 seconds".
    if (!secondsLeft || *secondsLeft < 1)
        return word + QStringLiteral(" now");
    return word + QStringLiteral(" in ") + QString::number(*secondsLeft)
        + (*secondsLeft == 1 ? QStringLiteral(" second") : QStringLiteral(" seconds"));
}

QString shortCountdown(const QString &kind, DecisionAction action, std::optional<int> secondsLeft)
{
    const QString word = actionWord(kind, action);
    // Same limits as countdownLine, but without the unit: "Sending..." at 0 and "Sending in 5" at
    // 5.
    if (!secondsLeft || *secondsLeft < 1)
        return word + QStringLiteral("...");
    return word + QStringLiteral(" in ") + QString::number(*secondsLeft);
}

} // namespace ApprovalRules
