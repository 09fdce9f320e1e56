#pragma once
#include "app/drafts/DraftCardState.h"
#include "app/drafts/DraftRowsModel.h"

#include <QList>
#include <QString>
#include <QStringList>

// Everything a draft's cards show that moves only when the draft or what it is
// read against moves (the minute, the layout, the connection, the decision on
// it), already put into words: the approval card, its sheets' eyebrow and
// waiting line, and the chief card's draft item all read these. Made by
// DraftCard::facts; one row of DraftsArea::cards.
struct DraftFacts
{
    Q_GADGET
    Q_PROPERTY(QString draftId MEMBER key)
    Q_PROPERTY(bool listed MEMBER listed)
    // ---- the approval card
    Q_PROPERTY(QString kindLabel MEMBER kindLabel)
    Q_PROPERTY(QString drafted MEMBER drafted)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(bool titleRtl MEMBER titleRtl)
    Q_PROPERTY(QString cardLabel MEMBER cardLabel)
    Q_PROPERTY(QString explanation MEMBER explanation)
    Q_PROPERTY(QString effect MEMBER effect)
    Q_PROPERTY(bool held MEMBER held)
    Q_PROPERTY(bool heldByReviewer MEMBER heldByReviewer)
    Q_PROPERTY(QString heldPhrase MEMBER heldPhrase)
    Q_PROPERTY(QString heldText MEMBER heldText)
    Q_PROPERTY(QList<LabelledLine> rows MEMBER rows)
    Q_PROPERTY(QList<LabelledLine> changes MEMBER changes)
    Q_PROPERTY(QString changesSpoken MEMBER changesSpoken)
    // The invoice lines' cells, four to a line: item, quantity, price, amount.
    Q_PROPERTY(QStringList lineCells MEMBER lineCells)
    Q_PROPERTY(QString total MEMBER total)
    Q_PROPERTY(QString invoiceLabel MEMBER invoiceLabel)
    Q_PROPERTY(QStringList steps MEMBER steps)
    Q_PROPERTY(QString body MEMBER body)
    Q_PROPERTY(bool bodyLong MEMBER bodyLong)
    Q_PROPERTY(bool bodyRtl MEMBER bodyRtl)
    Q_PROPERTY(QString moreLabel MEMBER moreLabel)
    Q_PROPERTY(QString check MEMBER check)
    Q_PROPERTY(QString rollback MEMBER rollback)
    Q_PROPERTY(QString why MEMBER why)
    Q_PROPERTY(QStringList shapedBy MEMBER shapedBy)
    Q_PROPERTY(DraftCardState::Failure failure MEMBER failure)
    Q_PROPERTY(QString failureLine MEMBER failureLine)
    Q_PROPERTY(DraftCardState::Face face MEMBER face)
    Q_PROPERTY(DraftCardState::Decision decision MEMBER decision)
    Q_PROPERTY(DraftCardState::Note statusNote MEMBER statusNote)
    Q_PROPERTY(QString statusText MEMBER statusText)
    Q_PROPERTY(QString approveLabel MEMBER approveLabel)
    Q_PROPERTY(QString staleWarning MEMBER staleWarning)
    Q_PROPERTY(QString wireLine MEMBER wireLine)
    // The home layout shows the send hairline in place of the undo bar.
    Q_PROPERTY(bool hairline MEMBER hairline)
    // ---- the sheets
    Q_PROPERTY(QString eyebrowLine MEMBER eyebrowLine)
    Q_PROPERTY(QString eyebrowSpoken MEMBER eyebrowSpoken)
    Q_PROPERTY(bool hasGoal MEMBER hasGoal)
    Q_PROPERTY(bool facesOn MEMBER facesOn)
    Q_PROPERTY(QString helperShape MEMBER helperShape)
    Q_PROPERTY(QString helperColour MEMBER helperColour)
    Q_PROPERTY(QString helperInitial MEMBER helperInitial)
    Q_PROPERTY(QString helperName MEMBER helperName)
    Q_PROPERTY(QString goalTitle MEMBER goalTitle)
    Q_PROPERTY(double goalProgress MEMBER goalProgress)
    Q_PROPERTY(bool goalNeedsYou MEMBER goalNeedsYou)
    Q_PROPERTY(bool goalPaused MEMBER goalPaused)
    Q_PROPERTY(bool goalDone MEMBER goalDone)
    Q_PROPERTY(bool goalMuted MEMBER goalMuted)
    Q_PROPERTY(QString waitingLine MEMBER waitingLine)
    Q_PROPERTY(QString waitingSpoken MEMBER waitingSpoken)

public:
    QString key; // the draft's id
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

    QString eyebrowLine;
    QString eyebrowSpoken;
    bool hasGoal = false;
    bool facesOn = true;
    QString helperShape = QStringLiteral("pebble");
    QString helperColour;
    QString helperInitial;
    QString helperName;
    QString goalTitle;
    double goalProgress = 0;
    bool goalNeedsYou = false;
    bool goalPaused = false;
    bool goalDone = false;
    bool goalMuted = false;
    QString waitingLine; // under the draft in the sheets
    QString waitingSpoken;

    // ---- what the chief card's draft item reads besides the card's words
    QString recipients; // "From your email to ...", or empty
    QString recipientsSpoken;
    QString quotedBody; // the draft's own text in quotation marks, or empty
    QString approveEffect; // what approving does, in every layout
    bool stale = false; // its wording is tied to an earlier day
    bool pending = false; // a decision waits out its undo window
    bool inFlight = false; // a decision is on its way to the service

    bool operator==(const DraftFacts &) const = default;
};
