#pragma once
#include "app/goals/GoalDayChoice.h"
#include "app/home/ItemFaceState.h"

#include <QObject>
#include <QPointer>
#include <QString>

class ChiefCard;

// The assistant's card for one item, or, with waitingCount above 0, the card
// that counts the waiting drafts: every word it shows and which of its parts
// show. It follows the chief card's changes; the view tells it how tall the
// quoted draft text is, and it says whether that text fits.
class ChiefItemState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(int waitingCount READ waitingCount WRITE setWaitingCount NOTIFY waitingCountChanged)
    // The quoted text's height at the card's width, and one line's.
    Q_PROPERTY(double bodyHeight READ bodyHeight WRITE setBodyHeight NOTIFY measureChanged)
    Q_PROPERTY(double lineHeight READ lineHeight WRITE setLineHeight NOTIFY measureChanged)
    Q_PROPERTY(bool counting READ counting NOTIFY changed)
    Q_PROPERTY(Kind kind READ kind NOTIFY changed)
    Q_PROPERTY(QString eyebrow READ eyebrow NOTIFY changed)
    Q_PROPERTY(QString eyebrowSpoken READ eyebrowSpoken NOTIFY changed)
    Q_PROPERTY(QString openLabel READ openLabel NOTIFY changed)
    Q_PROPERTY(ItemFaceState *face READ face CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    // The waiting drafts counted.
    Q_PROPERTY(QString sentence READ sentence NOTIFY changed)
    // ---- a draft
    Q_PROPERTY(bool draft READ draft NOTIFY changed)
    Q_PROPERTY(QString pid READ pid NOTIFY changed)
    Q_PROPERTY(QString recipients READ recipients NOTIFY changed)
    Q_PROPERTY(QString recipientsSpoken READ recipientsSpoken NOTIFY changed)
    Q_PROPERTY(QString body READ body NOTIFY changed)
    Q_PROPERTY(QString effect READ effect NOTIFY changed)
    Q_PROPERTY(QString approveLabel READ approveLabel NOTIFY changed)
    Q_PROPERTY(Decision decision READ decision NOTIFY changed)
    Q_PROPERTY(QString sendingText READ sendingText NOTIFY changed)
    // The home layout shows the send hairline in place of the undo bar.
    Q_PROPERTY(bool hairline READ hairline NOTIFY changed)
    Q_PROPERTY(bool rowEnabled READ rowEnabled NOTIFY changed)
    Q_PROPERTY(bool fits READ fits NOTIFY measuredChanged)
    Q_PROPERTY(Layout layout READ layout NOTIFY measuredChanged)
    // ---- a step or a wait
    Q_PROPERTY(QString goalId READ goalId NOTIFY changed)
    Q_PROPERTY(QString taskId READ taskId NOTIFY changed)
    Q_PROPERTY(QString estimate READ estimate NOTIFY changed)
    Q_PROPERTY(bool late READ late NOTIFY changed)
    Q_PROPERTY(QString moveLabel READ moveLabel NOTIFY changed)
    Q_PROPERTY(bool picking READ picking NOTIFY changed)
    // The three days after today, while picking.
    Q_PROPERTY(QList<GoalDayChoice> dayChoices READ dayChoices NOTIFY changed)
    Q_PROPERTY(QString asked READ asked NOTIFY changed)
    // ---- a goal whose helper waits for answers
    Q_PROPERTY(bool settingUp READ settingUp NOTIFY changed)
    Q_PROPERTY(QString answerLabel READ answerLabel NOTIFY changed)

public:
    enum class Kind { NoItem, ApprovalItem, StepItem, WaitingItem, SetupItem };
    Q_ENUM(Kind)
    enum class Decision { NoDecision, DecisionRow, PendingUndo, Sending };
    Q_ENUM(Decision)
    // How a draft is offered: approved where its whole text shows, read
    // first where it is cut, rewritten when its wording is tied to an earlier day.
    enum class Layout { NoLayout, Fits, ReadFirst, Stale };
    Q_ENUM(Layout)

    explicit ChiefItemState(ChiefCard *chief, QObject *parent = nullptr);
    // The card handed after construction, as QML hands it; the first one counts.
    void attach(ChiefCard *chief);

    QString itemId() const { return m_itemId; }
    void setItemId(const QString &itemId);
    int waitingCount() const { return m_waitingCount; }
    void setWaitingCount(int count);
    double bodyHeight() const { return m_bodyHeight; }
    void setBodyHeight(double height);
    double lineHeight() const { return m_lineHeight; }
    void setLineHeight(double height);

    bool counting() const { return m_waitingCount > 0; }
    Kind kind() const { return m_card.kind; }
    QString eyebrow() const { return m_card.eyebrow; }
    QString eyebrowSpoken() const { return m_card.eyebrowSpoken; }
    QString openLabel() const { return m_card.openLabel; }
    ItemFaceState *face() { return &m_face; }
    QString title() const { return m_card.title; }
    QString sentence() const { return m_card.sentence; }
    bool draft() const { return m_card.kind == Kind::ApprovalItem && m_card.listed; }
    QString pid() const { return m_card.pid; }
    QString recipients() const { return m_card.recipients; }
    QString recipientsSpoken() const { return m_card.recipientsSpoken; }
    QString body() const { return m_card.body; }
    QString effect() const { return m_card.effect; }
    QString approveLabel() const { return m_card.approveLabel; }
    Decision decision() const { return draft() ? m_card.decision : Decision::NoDecision; }
    QString sendingText() const { return m_card.sendingText; }
    bool hairline() const { return m_card.hairline; }
    bool rowEnabled() const { return m_card.kind != Kind::ApprovalItem || m_card.rowEnabled; }
    bool fits() const;
    Layout layout() const;
    QString goalId() const { return m_card.goalId; }
    QString taskId() const { return m_card.taskId; }
    QString estimate() const { return m_card.estimate; }
    bool late() const { return m_card.late; }
    QString moveLabel() const { return m_card.moveLabel; }
    bool picking() const { return m_card.picking; }
    QList<GoalDayChoice> dayChoices() const { return m_card.dayChoices; }
    QString asked() const { return m_card.asked; }
    bool settingUp() const { return m_card.kind == Kind::SetupItem && m_card.found; }
    QString answerLabel() const { return m_card.answerLabel; }

    // The draft's whole quoted text shows when it is at most six lines tall.
    static bool fits(bool empty, double height, double lineHeight);

Q_SIGNALS:
    void itemIdChanged();
    void waitingCountChanged();
    void measureChanged();
    void measuredChanged();
    void changed();

private:
    struct Card
    {
        Kind kind = Kind::NoItem;
        QString eyebrow;
        QString eyebrowSpoken;
        QString openLabel;
        QString title;
        QString sentence;
        bool listed = false;
        QString pid;
        QString recipients;
        QString recipientsSpoken;
        QString body;
        QString effect;
        QString approveLabel;
        Decision decision = Decision::NoDecision;
        QString sendingText;
        bool hairline = false;
        bool stale = false;
        bool rowEnabled = false;
        QString goalId;
        QString taskId;
        QString estimate;
        bool late = false;
        QString moveLabel;
        bool picking = false;
        QList<GoalDayChoice> dayChoices;
        QString asked;
        bool found = false;
        QString answerLabel;
        bool operator==(const Card &) const = default;
    };
    void reread();
    // The item's card, and its goal for the face.
    Card read(std::optional<HomeGoal> &goal) const;
    void readDraft(Card &card, const QString &pid) const;

    QPointer<ChiefCard> m_chief;
    QString m_itemId;
    int m_waitingCount = 0;
    double m_bodyHeight = 0;
    double m_lineHeight = 0;
    Card m_card;
    ItemFaceState m_face;
};
