/*
 * Turns a draft and the present state of the drafts area into maps and lines of text that a view
 * can show without deciding anything itself. The main map merges the draft's own fields, its
 * optional display data, the approvals store's state and what the undo coordinator knows about a
 * decision under way. Two smaller builders make the line above a card and the waiting line, both
 * looking up the draft's goal. Nothing is kept between calls, so a result is a snapshot and has to
 * be built again after a change.
 */
#include "app/DraftCard.h"

#include "app/DraftsArea.h"
#include "base/HelperString.h"
#include "base/ISODates.h"
#include "base/TextDirection.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"
#include "decisions/UndoHairline.h"
#include "home/CrewCopy.h"
#include "home/CrewCopyDrafts.h"

namespace {

// Each row becomes a map so that views can read it by key; the order of the rows is kept.
QVariantList cardRows(const QList<DraftFields::Row> &rows)
{
    QVariantList list;
    for (const DraftFields::Row &row : rows)
        list.append(QVariantMap{{QStringLiteral("label"), row.label}, {QStringLiteral("value"), row.value}});
    return list;
}

// The decision area at the bottom of the draft card.
QString cardDecisionArea(bool failedOnServer, bool pending, bool inFlight, bool stale)
{
    // The order of these checks is the rule. A server failure removes the decision area whatever
    // else is going on, and a decision pending or in flight outranks staleness, so an old draft
    // just approved shows "pending" and not "stale".
    if (failedOnServer)
        return QStringLiteral("none");
    if (pending)
        return QStringLiteral("pending");
    if (inFlight)
        return QStringLiteral("wire");
    return stale ? QStringLiteral("stale") : QStringLiteral("row");
}

} // namespace

namespace DraftCard {

// Lines are counted as line breaks plus one, so eight breaks make nine lines and count as long.
// Length alone does it from 701 UTF-16 units; exactly 700 on one line is still short.
bool isLong(const QString &body)
{
    return body.count(u'\n') + 1 >= 9 || body.size() > 700;
}

// Stale is tested first, so a store in that state reads "offline" even if it was confirmed before.
// Having no store at all counts as "checking"; an empty note means a confirmed store that is not
// stale.
QString statusNote(const DraftsArea &drafts)
{
    const ApprovalsStore *store = drafts.approvals();
    if (store && store->state().kind == DataState::Kind::Stale)
        return QStringLiteral("offline");
    if (!store || !store->confirmed())
        return QStringLiteral("checking");
    return {};
}

// Keys: id; kindKey, kindLabel, drafted ("drafted 42 min ago" or empty);
// title, titleRtl, cardLabel; explanation (tab layout only); effect (home
// layout only); held, heldByReviewer, heldPhrase, heldText; rows [{label,
// value}]; changes [{label, to}]; lines [{text, qty, unit, amount}], total,
// invoiceLabel; steps ["1. ..."]; body, bodyLong, bodyRtl, moreLabel;
// check, rollback, why, shapedBy; failure ("", "server", "local"),
// failureLine; face ("draft", "sending", "already"); decision ("row",
// "stale", "pending", "wire", "none"); statusNote, statusText; approveLabel;
// staleWarning; wireLine; pendingAction ("approve"/"cancel"); hairline (the
// home layout shows the send hairline); recipient; editable.
QVariantMap make(const DraftsArea &drafts, const Approval &draft)
{
    const ClientClock clock = drafts.clock();
    const ApprovalKind kind = ApprovalRules::kind(draft);
    const QString title = ApprovalRules::headline(draft);
    const bool home = drafts.homeLayout();
    const UndoCoordinator *undo = drafts.undo();
    const QString id = draft.id;

    QVariantMap card;
    card.insert(QStringLiteral("id"), id);
    card.insert(QStringLiteral("kindKey"), kind.key);
    card.insert(QStringLiteral("kindLabel"), kind.label);
    // An empty age leaves the whole text empty, so the card never shows the word "drafted" on its
    // own.
    const QString age = ApprovalRules::relativeTime(draft.created, clock.now());
    card.insert(QStringLiteral("drafted"), age.isEmpty() ? QString() : QString(QStringLiteral("drafted ") + age));
    card.insert(QStringLiteral("title"), title);
    card.insert(QStringLiteral("titleRtl"), TextDirection::isRightToLeft(title));
    card.insert(QStringLiteral("cardLabel"), QString(kind.label + QStringLiteral(": ") + title));

    const QString explanation = ApprovalRules::explanation(draft, clock.timeZone());
    card.insert(QStringLiteral("explanation"), home ? QString() : explanation);
    // The home layout uses the effect wording for the kind and falls back to the explanation when
    // there is none. The explanation key is blank there, so the same sentence never appears under
    // both keys.
    QString effect;
    if (home) {
        effect = CrewCopy::approveEffect(kind.key, CrewCopy::attendeeCount(draft)).value_or(explanation);
    }
    card.insert(QStringLiteral("effect"), effect);

    const std::optional<ApprovalDisplay> &display = draft.display;
    // This flag also guards the reads of display->held below, which are valid only when both the
    // display and its held part exist.
    const bool held = display && display->held;
    card.insert(QStringLiteral("held"), held);
    // Only the exact value "reviewer" gets the reviewer's phrase; a draft held by anything else
    // reads "Held for your tap".
    const bool byReviewer = held && display->held->by == u"reviewer";
    card.insert(QStringLiteral("heldByReviewer"), byReviewer);
    card.insert(QStringLiteral("heldPhrase"),
                !held            ? QString()
                    : byReviewer ? QStringLiteral("Held by the reviewer")
                                 : QStringLiteral("Held for your tap"));
    card.insert(QStringLiteral("heldText"), held ? display->held->text : QString());

    // Fields from the display data win, and those worked out from the draft itself are the
    // fallback. The argument of value_or is evaluated either way, so draftFields runs even when
    // its result is dropped.
    const DraftFields fields = ApprovalDisplay::fields(draft, clock.timeZone())
                                   .value_or(ApprovalRules::draftFields(draft, clock.timeZone()));
    // The compact header is asked for only when there is no display data but there is an
    // explanation.
    const bool compactHeader = !display && !explanation.isEmpty();
    card.insert(QStringLiteral("rows"), cardRows(ApprovalRules::mailHeader(fields, title, compactHeader)));

    // Without display data these three lists stay empty but are still inserted, so a view can
    // always read their length.
    QVariantList changes, lines, steps;
    if (display) {
        for (const ApprovalDisplay::Change &change : display->changes)
            changes.append(QVariantMap{{QStringLiteral("label"), change.label}, {QStringLiteral("to"), change.to}});
        for (const ApprovalDisplay::Line &line : display->lines)
            lines.append(QVariantMap{{QStringLiteral("text"), line.text},
                                     {QStringLiteral("qty"), line.qty},
                                     {QStringLiteral("unit"), line.unit},
                                     {QStringLiteral("amount"), line.amount}});
        // Steps are numbered from one: index 0 becomes "1. " followed by its text.
        for (qsizetype i = 0; i < display->steps.size(); ++i)
            steps.append(QString(QString::number(i + 1) + QStringLiteral(". ") + display->steps.at(i)));
    }
    card.insert(QStringLiteral("changes"), changes);
    card.insert(QStringLiteral("lines"), lines);
    const QString total = display ? display->total : QString();
    card.insert(QStringLiteral("total"), total);
    card.insert(QStringLiteral("invoiceLabel"), QString(QStringLiteral("Invoice lines, total ") + total));
    card.insert(QStringLiteral("steps"), steps);

    const QString &body = fields.body;
    card.insert(QStringLiteral("body"), body);
    card.insert(QStringLiteral("bodyLong"), isLong(body));
    card.insert(QStringLiteral("bodyRtl"), TextDirection::isRightToLeft(body));
    const bool mail = kind.key == u"reply" || kind.key == u"email";
    card.insert(QStringLiteral("moreLabel"),
                mail ? QStringLiteral("Show the whole email") : QStringLiteral("Show everything"));

    card.insert(QStringLiteral("check"), display ? display->check : QString());
    card.insert(QStringLiteral("rollback"), display ? display->rollback : QString());
    card.insert(QStringLiteral("why"), display ? ApprovalDisplay::whyText(*display, draft.type) : QString());
    card.insert(QStringLiteral("shapedBy"), display ? display->shapedBy : QStringList());

    const bool failedOnServer = draft.isFailed();
    // Without a coordinator this is a default iterator that must not be compared or read;
    // hasOutcome tests undo first, and every later use of outcome goes through hasOutcome.
    const auto outcome
        = undo ? undo->outcomes().constFind(id) : QHash<QString, UndoCoordinator::Outcome>::const_iterator();
    const bool hasOutcome = undo && outcome != undo->outcomes().cend();
    // A failure on the server hides a local one, so failure and failureLine always speak of the
    // same failure.
    const bool localFailure = !failedOnServer && hasOutcome && outcome->kind == UndoCoordinator::Outcome::Failed;
    card.insert(QStringLiteral("failure"),
                failedOnServer     ? QStringLiteral("server")
                    : localFailure ? QStringLiteral("local")
                                   : QString());
    // For a local failure the home layout words the line by kind, while the tab layout uses one
    // fixed text.
    card.insert(QStringLiteral("failureLine"),
                failedOnServer      ? failedOnServerText
                    : !localFailure ? QString()
                    : home          ? UndoHairline::failedLine(kind.key)
                                    : failedText);

    // A failed outcome keeps the "draft" face, so the draft stays on show together with its
    // failure line.
    QString face = QStringLiteral("draft");
    if (hasOutcome && outcome->kind == UndoCoordinator::Outcome::Sending)
        face = QStringLiteral("sending");
    else if (hasOutcome && outcome->kind == UndoCoordinator::Outcome::Already)
        face = QStringLiteral("already");
    card.insert(QStringLiteral("face"), face);
    card.insert(QStringLiteral("alreadyText"), alreadyText);

    // Pending and in flight are looked up by draft id, and both are false when there is no
    // coordinator.
    const bool pending = undo && undo->pending().contains(id);
    const bool inFlight = undo && undo->inFlight().contains(id);
    const bool stale = ApprovalRules::isFromEarlierDay(draft, clock);
    card.insert(QStringLiteral("decision"), cardDecisionArea(failedOnServer, pending, inFlight, stale));
    // The store's note is held back while a decision is pending or in flight; otherwise an offline
    // store gives "offline" here and offlineText below.
    const QString note = (pending || inFlight) ? QString() : statusNote(drafts);
    card.insert(QStringLiteral("statusNote"), note);
    card.insert(QStringLiteral("statusText"),
                note.isEmpty()           ? QString()
                    : note == u"offline" ? offlineText
                                         : checkingText);
    card.insert(QStringLiteral("approveLabel"), ApprovalRules::approveLabel(kind.key));

    // These words stand in when the creation date cannot be parsed. The warning is filled in for
    // every draft, stale or not; the decision key says whether it applies.
    QString day = QStringLiteral("an earlier day");
    if (const auto made = ISODates::parse(draft.created))
        day = ISODates::longDay(clock.dayString(*made));
    card.insert(QStringLiteral("staleWarning"),
                QString(QStringLiteral("This draft says \u201Ctoday\u201D, but it was written on ") + day
                        + QStringLiteral(". Rewrite it before it goes.")));

    const auto last = undo ? undo->lastAction().constFind(id) : QHash<QString, DecisionAction>::const_iterator();
    // With no recorded last action this is false, so the wire line uses the kind's progress word;
    // "Canceling..." needs a recorded cancel.
    const bool lastCancel = undo && last != undo->lastAction().cend() && *last == DecisionAction::Cancel;
    card.insert(QStringLiteral("wireLine"),
                QString((lastCancel ? QStringLiteral("Canceling") : ApprovalRules::progressWord(kind.key))
                        + QStringLiteral("...")));
    // Stays empty unless a decision is pending. The pending flag already proves that undo exists
    // and holds this id, so the lookup below finds a real entry.
    QString pendingAction;
    if (pending)
        pendingAction = undo->pending().value(id).action == DecisionAction::Cancel ? QStringLiteral("cancel")
                                                                                   : QStringLiteral("approve");
    card.insert(QStringLiteral("pendingAction"), pendingAction);
    card.insert(QStringLiteral("hairline"), home);
    card.insert(QStringLiteral("recipient"), CrewCopy::recipients(draft));
    // A draft can be edited only if the rules name a key that holds its body.
    card.insert(QStringLiteral("editable"), ApprovalRules::bodyKey(draft).has_value());
    return card;
}

// The goal may be missing because the draft names none or because the lookup finds none. Both give
// hasGoal false, and the goal's keys are then left out altogether, so a view must check hasGoal
// before reading them.
QVariantMap eyebrow(const DraftsArea &drafts, const Approval &draft)
{
    const ClientClock clock = drafts.clock();
    std::optional<CrewGoal> goal;
    if (!draft.goal.isEmpty())
        goal = drafts.crewGoal(draft.goal);
    const bool facesOn = drafts.facesOn();
    // An empty goal id is passed on as no goal, so the copy code does not take it for a real id.
    const CrewItem item{
        CrewItem::Approval{draft.id, draft.goal.isEmpty() ? std::nullopt : std::optional(draft.goal), draft.created}};
    const QString line
        = CrewCopy::eyebrow(item, goal ? &*goal : nullptr, &draft, clock.today(), facesOn, clock.timeZone());
    QVariantMap eyebrow{{QStringLiteral("line"), line},
                        {QStringLiteral("spoken"), CrewCopy::spoken(line)},
                        {QStringLiteral("hasGoal"), goal.has_value()},
                        {QStringLiteral("facesOn"), facesOn}};
    if (goal) {
        eyebrow.insert(QStringLiteral("shape"), HelperShapes::rawValue(goal->helper.shape));
        eyebrow.insert(QStringLiteral("colour"), goal->helper.colour);
        eyebrow.insert(QStringLiteral("initial"), goal->helper.initial);
        eyebrow.insert(QStringLiteral("name"), goal->helper.name);
        eyebrow.insert(QStringLiteral("goalTitle"), goal->title);
        eyebrow.insert(QStringLiteral("progress"), goal->progress.fraction);
        eyebrow.insert(QStringLiteral("needsYou"), goal->status.kind == GoalStatus::Case::needs);
        eyebrow.insert(QStringLiteral("paused"), goal->status.kind == GoalStatus::Case::paused);
        eyebrow.insert(QStringLiteral("done"), goal->status.kind == GoalStatus::Case::done);
        // Muted follows the progress state, while the three flags above follow the goal's status,
        // so it can be set together with one of them.
        eyebrow.insert(QStringLiteral("muted"), goal->progress.state == u"missed");
    }
    return eyebrow;
}

// Builds up in steps and returns the fullest line it can: "Waiting for you", then with "since" and
// a time if the creation date parses, then with the goal's helper in front if the goal is found.
QString waitingLine(const DraftsArea &drafts, const Approval &draft)
{
    const ClientClock clock = drafts.clock();
    QString line = QStringLiteral("Waiting for you");
    if (const auto made = ISODates::parse(draft.created))
        line = QStringLiteral("Waiting for you since ") + clock.timeOrDayText(*made);
    if (draft.goal.isEmpty())
        return line;
    const std::optional<CrewGoal> goal = drafts.crewGoal(draft.goal);
    if (!goal)
        return line;
    // The middle dot separates the helper's name from the line; the faces setting is passed on so
    // the row can be worded to match it.
    return HelperString::draftRow(goal->helper.name, QString(QStringLiteral("\u00B7 ") + line)).text(drafts.facesOn());
}

} // namespace DraftCard
