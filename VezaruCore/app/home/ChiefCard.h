#pragma once
#include "goals/Plan.h"
#include "home/HomeItem.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <optional>

class DraftsArea;
class HomeArea;
struct SessionBundle;

// The assistant's card on the home page and the rows that act in place under
// it (and in the assistant's page tray): every word they show and every
// action their buttons take. A card reads its words through ChiefItemState,
// a row through ChiefRowState; both read again on cardsChanged. Guarded
// actions hold a tap back ("One moment") while the screen settles and then
// do nothing.
class ChiefCard : public QObject
{
    Q_OBJECT
    // The closed line of the list under the card, and its spoken form.
    Q_PROPERTY(QString moreLine READ moreLine NOTIFY cardsChanged)
    Q_PROPERTY(QString moreSpoken READ moreSpoken NOTIFY cardsChanged)

public:
    // Made by the home area; the drafts area takes the card's decisions.
    ChiefCard(HomeArea *home, DraftsArea *drafts);

    // The label of a row's "later" action.
    static const QString laterWord;
    // Something every card shows moved in the root (the minute, the layout, the step being moved).
    void refreshCards() { Q_EMIT cardsChanged(); }
    QString moreLine() const;
    QString moreSpoken() const;

    // ---- what the card and row states read
    const HomeArea *home() const { return m_home; }
    const DraftsArea *drafts() const { return m_drafts; }
    std::optional<HomeItem> findItem(const QString &itemId) const;
    QString today() const;
    bool facesOn() const;
    // The step whose day is being picked in place.
    bool isMoving(const QString &goalId, const QString &taskId) const;
    bool homeLayout() const;
    // The drafts are confirmed by the service and not stale: their buttons act.
    bool approvalsSettled() const;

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
    // What the cards and rows show may have changed.
    void cardsChanged();

private:
    const SessionBundle *session() const;
    void doneWith(const QString &goalId, const QString &taskId, const std::optional<QString> &toast);
    void moveTo(const QString &goalId, const QString &taskId, const QString &day, const QString &toast);
    static QCoro::Task<> runMoveThenClose(QPointer<ChiefCard> self, QCoro::Task<> move);

    HomeArea *const m_home;
    DraftsArea *const m_drafts;
};
