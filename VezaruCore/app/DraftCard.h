#pragma once
#include "app/DraftCardState.h"
#include "app/DraftRowsModel.h"
#include "decisions/Approval.h"

#include <QList>
#include <QString>
#include <QStringList>

class DraftsArea;

// Everything an approval card shows of one draft, already put into words: its
// kind, title, content sections, failure lines and which decision controls
// stand at its bottom. Views only lay the values out. Built afresh from the
// draft and what the drafts area reads of the session: the clock, the layout,
// the approvals store and the undo coordinator; nothing here keeps state.
namespace DraftCard {

struct Facts
{
    bool listed = false;
    QString kindLabel;
    QString drafted; // "drafted 42 min ago", or empty
    QString title;
    bool titleRtl = false;
    QString cardLabel;
    QString explanation; // the tab layout only
    QString effect; // the home layout only
    bool held = false;
    bool heldByReviewer = false;
    QString heldPhrase;
    QString heldText;
    QList<LabelledLine> rows;
    QList<LabelledLine> changes; // the setting, and what it becomes
    QString changesSpoken;
    QStringList lineCells; // four to an invoice line
    QString total;
    QString invoiceLabel;
    QStringList steps; // "1. ..."
    QString body;
    bool bodyLong = false;
    bool bodyRtl = false;
    QString moreLabel;
    QString check;
    QString rollback;
    QString why;
    QStringList shapedBy;
    DraftCardState::Failure failure = DraftCardState::Failure::NoFailure;
    QString failureLine;
    DraftCardState::Face face = DraftCardState::Face::DraftFace;
    DraftCardState::Decision decision = DraftCardState::Decision::NoDecision;
    DraftCardState::Note statusNote = DraftCardState::Note::NoNote;
    QString statusText;
    QString approveLabel;
    QString staleWarning;
    QString wireLine;
    bool hairline = false;
};

// The line above a draft in the sheets, with its mark, and the one under it.
struct Eyebrow
{
    QString line;
    QString spoken;
    bool hasGoal = false;
    bool facesOn = true;
    QString shape = QStringLiteral("pebble");
    QString colour;
    QString initial;
    QString name;
    QString goalTitle;
    double progress = 0;
    bool needsYou = false;
    bool paused = false;
    bool done = false;
    bool muted = false;
    QString waiting; // the waiting line under the draft
    QString waitingSpoken;
};

// The countdown of a pending decision at one instant.
struct UndoTick
{
    double fraction = 0;
    int secondsLeft = 0;
    bool showNumber = false;
    QString title;
    QString spoken;
    QString undoLabel;
    bool armed = false;
    bool inFlight = false;
    QString hairlineLine;
    QString hairlineCount;
    QString hairlineSpoken;
};

// The sending card's texts at one instant.
struct SendingTick
{
    QString status;
    bool stillGoing = false;
    QString nothingLost;
};

// What the draft editor starts from.
struct EditorSetup
{
    QString bodyKey;
    bool hasSubject = false;
    QString subject;
    QString text;
    QString toLine; // "To ...", or empty
    QString kindLabel;
    QString approveLabel;
    QString explainLabel;
};

// The card of a listed draft.
Facts make(const DraftsArea &drafts, const Approval &draft);
Eyebrow eyebrow(const DraftsArea &drafts, const Approval &draft);
// "Waiting for you since 3:07 PM" (with the day before the time when it is
// not today), or the helper's "… drafted · …" form.
QString waitingLine(const DraftsArea &drafts, const Approval &draft);
// 9 or more lines (line feeds, empty pieces kept), or more than 700 characters.
bool isLong(const QString &body);
// The connection note due over the decision row.
DraftCardState::Note statusNote(const DraftsArea &drafts);

inline const QString checkingText = QStringLiteral("Checking this draft is still waiting...");
inline const QString offlineText
    = QStringLiteral("Vezaru cannot be reached right now. You can decide on this once it is back.");
inline const QString alreadyText = QStringLiteral("Already handled elsewhere.");
inline const QString failedOnServerText
    = QStringLiteral("That did not go through, and I will not resend it on my own.");
inline const QString failedText = QStringLiteral("That did not go through.");

} // namespace DraftCard
