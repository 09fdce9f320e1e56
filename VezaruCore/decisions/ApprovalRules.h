#pragma once
#include "base/ClientClock.h"
#include "decisions/Approval.h"
#include "decisions/ApprovalKind.h"
#include "decisions/DecisionAction.h"
#include "decisions/DraftFields.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// Everything the client knows per assistant tool about a draft: its kind and
// labels, the rows and body a card shows, its headline and the sentence that
// says what approving it does. Pure functions; tool names and argument keys
// are compared exactly. An unknown tool is never an error.
namespace ApprovalRules {

// Kinds and labels.
ApprovalKind kind(const Approval &approval);
bool isEmail(const Approval &approval);
bool isSetting(const Approval &approval);
// "email", "meeting" or "other".
QString headlineKind(const Approval &approval);
QString approveLabel(const QString &kind);
QString progressWord(const QString &kind);
// The undo bar's word: "Canceling" (one l) for a cancel.
QString actionWord(const QString &kind, DecisionAction action);
QString countdownLine(const QString &kind, DecisionAction action, std::optional<int> secondsLeft);
QString shortCountdown(const QString &kind, DecisionAction action, std::optional<int> secondsLeft);

// Rows and body.
DraftFields draftFields(const Approval &approval, const QTimeZone &zone);
QList<DraftFields::Row> mailHeader(const DraftFields &fields, const QString &title, bool headerOnly);
QString timeRange(const QString &start, const QString &end, const QTimeZone &zone);
QString humanize(const QString &text);
// "body", "text" or "message": the argument the draft editor edits.
std::optional<QString> bodyKey(const Approval &approval);
bool hasTextOrStart(const Approval &approval);

// Headlines and explanations.
QString headline(const Approval &approval);
QString cleanSubject(const QString &subject);
QString cleanSummary(const QString &summary);
bool repeatsSubject(const QString &summary, const QString &subject, const JSONValue::Object &args);
QString explanation(const Approval &approval, const QTimeZone &zone);
QString relativeTime(const QString &created, const QDateTime &now);
bool mentionsToday(const Approval &approval);
bool isFromEarlierDay(const Approval &approval, const ClientClock &clock);

} // namespace ApprovalRules
