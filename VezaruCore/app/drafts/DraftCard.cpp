/*
 * Turns one draft, together with the present state of the drafts area, into the flat DraftFacts a
 * card shows. facts() takes the texts from the draft's display block where there is one and from
 * ApprovalRules otherwise, then reads the undo coordinator to choose the failure, the face, the
 * decision area and the status note. Nothing is kept between calls, so the result is a snapshot
 * that goes out of date as soon as the draft, the store or the coordinator changes.
 */
#include "app/drafts/DraftCard.h"

#include "app/drafts/DraftsArea.h"
#include "base/HelperString.h"
#include "base/ISODates.h"
#include "base/TextDirection.h"
#include "decisions/ApprovalRules.h"
#include "decisions/UndoCoordinator.h"
#include "decisions/UndoHairline.h"
#include "home/HomeCopy.h"
#include "home/HomeCopyDrafts.h"

namespace {

QList<LabelledLine> cardRows(const QList<DraftFields::Row> &rows)
{
    QList<LabelledLine> lines;
    for (const DraftFields::Row &row : rows)
        lines.append({row.label, row.value});
    return lines;
}

// The decision area at the bottom of the draft card.
DraftCardState::Decision cardDecisionArea(bool failedOnServer, bool pending, bool inFlight, bool stale)
{
    using Decision = DraftCardState::Decision;
    // The order of these tests is the rule: a failure on the server beats everything, then the
    // undo wait, then the request under way. Age counts only when none of them holds, so a pending
    // draft from yesterday gets PendingUndo, not StaleRow.
    if (failedOnServer)
        return Decision::NoDecision;
    if (pending)
        return Decision::PendingUndo;
    if (inFlight)
        return Decision::OnTheWire;
    return stale ? Decision::StaleRow : Decision::DecisionRow;
}

} // namespace

namespace DraftCard {

bool isLong(const QString &body)
{
    // Lines are newlines plus one, so eight newlines already make a long body. By size, 700 UTF-16
    // units are still short and 701 are long.
    return body.count(u'\n') + 1 >= 9 || body.size() > 700;
}

DraftCardState::Note statusNote(const DraftsArea &drafts)
{
    const ApprovalsStore *store = drafts.approvals();
    // Asked before confirmed(), so a stale store reads as Offline even when it is also
    // unconfirmed. No store at all reads as Checking.
    if (store && store->state().kind == DataState::Kind::Stale)
        return DraftCardState::Note::Offline;
    if (!store || !store->confirmed())
        return DraftCardState::Note::Checking;
    return DraftCardState::Note::NoNote;
}

DraftFacts facts(const DraftsArea &drafts, const Approval &draft)
{
    const ClientClock clock = drafts.clock();
    const ApprovalKind kind = ApprovalRules::kind(draft);
    const QString title = ApprovalRules::headline(draft);
    const bool home = drafts.homeLayout();
    // May be null, so every use below tests it first; without it the draft counts as neither
    // pending, in flight nor decided here.
    const UndoCoordinator *undo = drafts.undo();
    const QString id = draft.id;

    DraftFacts card;
    card.key = id;
    card.listed = true;
    card.kindLabel = kind.label;
    const QString age = ApprovalRules::relativeTime(draft.created, clock.now());
    card.drafted = age.isEmpty() ? QString() : QString(QStringLiteral("drafted ") + age);
    card.title = title;
    card.titleRtl = TextDirection::isRightToLeft(title);
    card.cardLabel = kind.label + QStringLiteral(": ") + title;

    const QString explanation = ApprovalRules::explanation(draft, clock.timeZone());
    card.explanation = home ? QString() : explanation;
    // Falls back to the full explanation rather than the card's field, which is blank in the home
    // layout. There the explanation can therefore still appear, as the effect.
    card.approveEffect = HomeCopy::approveEffect(kind.key, HomeCopy::attendeeCount(draft)).value_or(explanation);
    if (home)
        card.effect = card.approveEffect;
    card.recipients = HomeCopy::fromYourEmail(draft).value_or(QString());
    card.recipientsSpoken = HomeCopy::spoken(card.recipients);

    const std::optional<ApprovalDisplay> &display = draft.display;
    const bool held = display && display->held;
    card.held = held;
    // Only the exact word "reviewer" counts; a hold by anyone else is worded as waiting for the
    // person's tap.
    const bool byReviewer = held && display->held->by == u"reviewer";
    card.heldByReviewer = byReviewer;
    card.heldPhrase = !held            ? QString()
                      : byReviewer     ? QStringLiteral("Held by the reviewer")
                                       : QStringLiteral("Held for your tap");
    card.heldText = held ? display->held->text : QString();

    const DraftFields fields = ApprovalDisplay::fields(draft, clock.timeZone())
                                   .value_or(ApprovalRules::draftFields(draft, clock.timeZone()));
    // Asks for the compact header only when there is no display block and the explanation has
    // something to say.
    const bool compactHeader = !display && !explanation.isEmpty();
    card.rows = cardRows(ApprovalRules::mailHeader(fields, title, compactHeader));

    if (display) {
        QStringList spoken;
        // Each change is kept twice, as a row and as a phrase: label "Price" with new value "40"
        // is spoken as "Price becomes 40", and phrases are joined by a full stop.
        for (const ApprovalDisplay::Change &change : display->changes) {
            card.changes.append({change.label, change.to});
            spoken.append(change.label + QStringLiteral(" becomes ") + change.to);
        }
        card.changesSpoken = spoken.join(QStringLiteral(". "));
        // The cells go into one flat list, four to a line in this order, so line i starts at cell
        // 4 * i. Adding or dropping a cell shifts everything after it for whoever reads the list.
        for (const ApprovalDisplay::Line &line : display->lines)
            card.lineCells << line.text << line.qty << line.unit << line.amount;
        for (qsizetype i = 0; i < display->steps.size(); ++i)
            card.steps.append(QString(QString::number(i + 1) + QStringLiteral(". ") + display->steps.at(i)));
    }
    card.total = display ? display->total : QString();
    card.invoiceLabel = QStringLiteral("Invoice lines, total ") + card.total;

    const QString &body = fields.body;
    card.body = body;
    card.bodyLong = isLong(body);
    card.bodyRtl = TextDirection::isRightToLeft(body);
    // The chief card quotes the draft's own text, also where the service's
    // display block puts it into facts and sends no body of its own.
    const QString ownText = ApprovalRules::draftFields(draft, clock.timeZone()).body;
    // An empty text stays empty instead of becoming a bare pair of quotation marks.
    card.quotedBody = ownText.isEmpty() ? QString() : u'\u201C' + ownText + u'\u201D';
    const bool mail = kind.key == u"reply" || kind.key == u"email";
    card.moreLabel = mail ? QStringLiteral("Show the whole email") : QStringLiteral("Show everything");

    card.check = display ? display->check : QString();
    card.rollback = display ? display->rollback : QString();
    card.why = display ? ApprovalDisplay::whyText(*display, draft.type) : QString();
    card.shapedBy = display ? display->shapedBy : QStringList();

    const bool failedOnServer = draft.isFailed();
    // Without a coordinator this is a default iterator that must not be read; hasOutcome guards
    // each use of it below.
    const auto outcome
        = undo ? undo->outcomes().constFind(id) : QHash<QString, UndoCoordinator::Outcome>::const_iterator();
    const bool hasOutcome = undo && outcome != undo->outcomes().cend();
    // A failure on the server hides one recorded here, so the card never reports both.
    const bool localFailure = !failedOnServer && hasOutcome && outcome->kind == UndoCoordinator::Outcome::Failed;
    card.failure = failedOnServer ? DraftCardState::Failure::ServerFailure
                   : localFailure ? DraftCardState::Failure::LocalFailure
                                  : DraftCardState::Failure::NoFailure;
    card.failureLine = failedOnServer  ? failedOnServerText
                       : !localFailure ? QString()
                       : home          ? UndoHairline::failedLine(kind.key)
                                       : failedText;

    // A Failed outcome sets no face here, because it already shows through the failure fields.
    if (hasOutcome && outcome->kind == UndoCoordinator::Outcome::Sending)
        card.face = DraftCardState::Face::SendingFace;
    else if (hasOutcome && outcome->kind == UndoCoordinator::Outcome::Already)
        card.face = DraftCardState::Face::AlreadyFace;

    const bool pending = undo && undo->pending().contains(id);
    const bool inFlight = undo && undo->inFlight().contains(id);
    const bool stale = ApprovalRules::isFromEarlierDay(draft, clock);
    card.pending = pending;
    card.inFlight = inFlight;
    card.stale = stale;
    card.decision = cardDecisionArea(failedOnServer, pending, inFlight, stale);
    // While a decision waits or is on its way, the note about the store is held back, even if the
    // store is stale.
    card.statusNote = (pending || inFlight) ? DraftCardState::Note::NoNote : statusNote(drafts);
    card.statusText = card.statusNote == DraftCardState::Note::NoNote      ? QString()
                      : card.statusNote == DraftCardState::Note::Offline ? offlineText
                                                                          : checkingText;
    card.approveLabel = ApprovalRules::approveLabel(kind.key);

    // Stands in when the creation time can't be parsed, so the warning below still reads as a
    // sentence. The warning is filled in for every draft; card.stale tells whether it applies.
    QString day = QStringLiteral("an earlier day");
    if (const auto made = ISODates::parse(draft.created))
        day = ISODates::longDay(clock.dayString(*made));
    card.staleWarning = QStringLiteral("This draft says \u201Ctoday\u201D, but it was written on ") + day
                        + QStringLiteral(". Rewrite it before it goes.");

    const auto last = undo ? undo->lastAction().constFind(id) : QHash<QString, DecisionAction>::const_iterator();
    // Without a recorded action, or with one other than Cancel, the wire line uses the progress
    // word of the draft's kind.
    const bool lastCancel = undo && last != undo->lastAction().cend() && *last == DecisionAction::Cancel;
    card.wireLine
        = (lastCancel ? QStringLiteral("Canceling") : ApprovalRules::progressWord(kind.key)) + QStringLiteral("...");
    card.hairline = home;

    // The line above the draft in the sheets, with its goal's mark, and the one under it.
    std::optional<HomeGoal> goal;
    // The draft may name a goal the area does not return. hasGoal is then false and the goal
    // fields keep their defaults, though the item below still carries the goal's id.
    if (!draft.goal.isEmpty())
        goal = drafts.crewGoal(draft.goal);
    const bool facesOn = drafts.facesOn();
    const HomeItem item{
        HomeItem::Approval{draft.id, draft.goal.isEmpty() ? std::nullopt : std::optional(draft.goal), draft.created}};
    card.eyebrowLine = HomeCopy::eyebrow(item, goal ? &*goal : nullptr, &draft, clock.today(), facesOn, clock.timeZone());
    card.eyebrowSpoken = HomeCopy::spoken(card.eyebrowLine);
    card.hasGoal = goal.has_value();
    card.facesOn = facesOn;
    if (goal) {
        card.helperShape = HelperShapes::rawValue(goal->helper.shape);
        card.helperColour = goal->helper.colour;
        card.helperInitial = goal->helper.initial;
        card.helperName = goal->helper.name;
        card.goalTitle = goal->title;
        card.goalProgress = goal->progress.fraction;
        // These three come from one status kind, so at most one is true; goalMuted comes from the
        // progress and can join any of them.
        card.goalNeedsYou = goal->status.kind == GoalStatus::Case::needs;
        card.goalPaused = goal->status.kind == GoalStatus::Case::paused;
        card.goalDone = goal->status.kind == GoalStatus::Case::done;
        card.goalMuted = goal->progress.state == u"missed";
    }
    card.waitingLine = waitingLine(drafts, draft);
    card.waitingSpoken = HomeCopy::spoken(card.waitingLine);
    return card;
}

QString waitingLine(const DraftsArea &drafts, const Approval &draft)
{
    const ClientClock clock = drafts.clock();
    QString line = QStringLiteral("Waiting for you");
    // An unreadable creation time leaves the plain "Waiting for you", without a "since" that leads
    // nowhere.
    if (const auto made = ISODates::parse(draft.created))
        line = QStringLiteral("Waiting for you since ") + clock.timeOrDayText(*made);
    if (draft.goal.isEmpty())
        return line;
    const std::optional<HomeGoal> goal = drafts.crewGoal(draft.goal);
    if (!goal)
        return line;
    // Only a goal that was found gives a helper to name; the middle dot sets the waiting words off
    // from that name. The two returns above give the line without a dot.
    return HelperString::draftRow(goal->helper.name, QString(QStringLiteral("\u00B7 ") + line)).text(drafts.facesOn());
}

} // namespace DraftCard
