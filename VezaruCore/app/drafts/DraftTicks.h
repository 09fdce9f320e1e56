#pragma once
#include <QString>

// What a draft's card reads at one instant rather than when the draft moves:
// the two countdowns, the editor's starting point and the reason asked after
// a cancel. DraftCardState holds one of each for its draft.

// The countdown of a pending decision at one instant; `pending` false when none is.
struct DraftUndoTick
{
    Q_GADGET
    Q_PROPERTY(bool pending MEMBER pending)
    Q_PROPERTY(double fraction MEMBER fraction)
    Q_PROPERTY(int secondsLeft MEMBER secondsLeft)
    Q_PROPERTY(bool showNumber MEMBER showNumber)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString spoken MEMBER spoken)
    Q_PROPERTY(QString undoLabel MEMBER undoLabel)
    Q_PROPERTY(bool armed MEMBER armed)
    Q_PROPERTY(bool inFlight MEMBER inFlight)
    Q_PROPERTY(QString hairlineLine MEMBER hairlineLine)
    Q_PROPERTY(QString hairlineCount MEMBER hairlineCount)
    Q_PROPERTY(QString hairlineSpoken MEMBER hairlineSpoken)

public:
    bool pending = false;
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
    bool operator==(const DraftUndoTick &) const = default;
};

// The sending card's texts at one instant.
struct DraftSendingTick
{
    Q_GADGET
    Q_PROPERTY(QString status MEMBER status)
    Q_PROPERTY(bool stillGoing MEMBER stillGoing)
    Q_PROPERTY(QString nothingLost MEMBER nothingLost)

public:
    QString status;
    bool stillGoing = false;
    QString nothingLost;
    bool operator==(const DraftSendingTick &) const = default;
};

// What the draft editor starts from.
struct DraftEditorSetup
{
    Q_GADGET
    Q_PROPERTY(QString bodyKey MEMBER bodyKey)
    Q_PROPERTY(bool hasSubject MEMBER hasSubject)
    Q_PROPERTY(QString subject MEMBER subject)
    Q_PROPERTY(QString text MEMBER text)
    Q_PROPERTY(QString toLine MEMBER toLine)
    Q_PROPERTY(QString kindLabel MEMBER kindLabel)
    Q_PROPERTY(QString approveLabel MEMBER approveLabel)
    Q_PROPERTY(QString explainLabel MEMBER explainLabel)

public:
    QString bodyKey;
    bool hasSubject = false;
    QString subject;
    QString text;
    QString toLine; // "To ...", or empty
    QString kindLabel;
    QString approveLabel;
    QString explainLabel;
    bool operator==(const DraftEditorSetup &) const = default;
};

// The reason asked after a cancel: the draft's headline, a send on its way,
// and the note of a send that failed.
struct DraftReasonAsk
{
    Q_GADGET
    Q_PROPERTY(QString headline MEMBER headline)
    Q_PROPERTY(bool sending MEMBER sending)
    Q_PROPERTY(QString note MEMBER note)

public:
    QString headline;
    bool sending = false;
    QString note;
    bool operator==(const DraftReasonAsk &) const = default;
};
