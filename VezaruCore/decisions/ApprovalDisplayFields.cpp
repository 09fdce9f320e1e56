// The rows and body of an approval card that carries a display block. Apart
// from the block's decoding, which needs none of the per-tool rules.
#include "decisions/Approval.h"
#include "decisions/ApprovalArgs.h"
#include "decisions/ApprovalDisplay.h"
#include "decisions/ApprovalRules.h"

#include <QTimeZone>

namespace {

bool isMailTool(const QString &tool)
{
    return tool == u"gmail_send" || tool == u"outlook_mail_send";
}

// A time fact shows its value as a range with no end; a when fact its start-end.
QString factText(const ApprovalDisplay::Fact &fact, const QTimeZone &zone)
{
    if (fact.when)
        return ApprovalRules::timeRange(fact.start, fact.end, zone);
    if (fact.time)
        return ApprovalRules::timeRange(fact.value, QString(), zone);
    return fact.value;
}

} // namespace

std::optional<DraftFields> ApprovalDisplay::fields(const Approval &approval, const QTimeZone &zone)
{
    if (!approval.display)
        return std::nullopt;
    const ApprovalDisplay &display = *approval.display;
    const bool mail = isMailTool(approval.type);

    DraftFields out;
    if (mail && !approval.from.isEmpty())
        out.rows.append({QStringLiteral("From"), approval.from});
    for (const Fact &fact : display.facts) {
        QString text = factText(fact, zone);
        if (!ApprovalArgs::trimBlanks(text).isEmpty())
            out.rows.append({fact.label, std::move(text)});
    }
    if (!display.body.isEmpty())
        out.body = display.body;
    else if (mail || approval.type == u"social_post")
        out.body = ApprovalRules::draftFields(approval, zone).body;
    return out;
}
