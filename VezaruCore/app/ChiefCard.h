#pragma once
#include "goals/Plan.h"
#include "home/CrewItem.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <optional>

class DraftsArea;
class HomeArea;
struct CrewGoal;
struct SessionBundle;

// The assistant's card on the home page and the rows that act in place under
// it (and in the assistant's page tray): every word they show and every
// action their buttons take. Views read card(id), row(id) and the summary
// again whenever `revision` moves. Guarded actions hold a tap back ("One
// moment") while the screen settles and then do nothing.
class ChiefCard : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    // The closed line of the list under the card, and its spoken form.
    Q_PROPERTY(QString moreLine READ moreLine NOTIFY revisionChanged)
    Q_PROPERTY(QString moreSpoken READ moreSpoken NOTIFY revisionChanged)

public:
    // Made by the home area; the drafts area takes the card's decisions.
    ChiefCard(HomeArea *home, DraftsArea *drafts);

    int revision() const { return m_revision; }
    // The label of a row's "later" action.
    static const QString laterWord;
    // Something every card shows moved in the root (the minute, the layout, the step being moved).
    void refreshCards() { bump(); }
    QString moreLine() const;
    QString moreSpoken() const;

    // The card of one item (keys in ChiefCard.cpp); {kind: ""} for an unknown id.
    Q_INVOKABLE QVariantMap card(const QString &itemId) const;
    // The card that counts waiting drafts instead of showing one.
    Q_INVOKABLE QVariantMap summary(int count) const;
    // One row of the list: title, detail, face, its action.
    Q_INVOKABLE QVariantMap row(const QString &itemId) const;
    // The draft's whole quoted text shows when it is at most six lines tall.
    Q_INVOKABLE static bool fits(bool empty, double height, double lineHeight);

    // ---- actions of the draft card
    Q_INVOKABLE void approve(const QString &pid);
    Q_INVOKABLE void cancel(const QString &pid);
    Q_INVOKABLE void snooze(const QString &pid);
    Q_INVOKABLE void rewrite(const QString &pid);
    Q_INVOKABLE void readItAll(const QString &pid);
    // Undo from the send hairline: the toast only when the undo took effect.
    Q_INVOKABLE void undoFromHairline(const QString &pid);
    // ---- actions of steps and waits
    Q_INVOKABLE void markDone(const QString &goalId, const QString &taskId);
    Q_INVOKABLE void itCameIn(const QString &goalId, const QString &taskId);
    Q_INVOKABLE void startMove(const QString &goalId, const QString &taskId);
    Q_INVOKABLE void moveToTomorrow(const QString &goalId, const QString &taskId);
    Q_INVOKABLE void remindMonday(const QString &goalId, const QString &taskId);
    Q_INVOKABLE void pickDay(const QString &goalId, const QString &taskId, const QString &day);
    Q_INVOKABLE void keepDay();
    Q_INVOKABLE void laterToday(const QString &itemId);
    // ---- opening things (never held back)
    Q_INVOKABLE void answer(const QString &goalId);
    Q_INVOKABLE void openWaiting();
    Q_INVOKABLE void openGoal(const QString &goalId);

    static inline const QString snoozeToast = QStringLiteral("Back in about three hours.");
    static inline const QString cameInToast = QStringLiteral("Marked done. Nothing is late.");
    static inline const QString mondayToast = QStringLiteral("On your list for Monday.");

Q_SIGNALS:
    void revisionChanged();

private:
    void bump();
    const SessionBundle *session() const;
    std::optional<CrewItem> findItem(const QString &itemId) const;
    QString today() const;
    bool facesOn() const;
    QVariantMap face(const std::optional<CrewGoal> &goal) const;
    QVariantMap draftPart(const QString &pid) const;
    QVariantMap stepPart(const CrewItem::Step &step) const;
    void doneWith(const QString &goalId, const QString &taskId, const std::optional<QString> &toast);
    void moveTo(const QString &goalId, const QString &taskId, const QString &day, const QString &toast);
    static QCoro::Task<> runMoveThenClose(QPointer<ChiefCard> self, QCoro::Task<> move);

    HomeArea *const m_home;
    DraftsArea *const m_drafts;
    int m_revision = 0;
};
