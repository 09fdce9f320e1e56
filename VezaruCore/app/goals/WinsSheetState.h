#pragma once
#include "app/goals/GoalSheetCards.h"
#include "home/ClosedGoalsListModel.h"
#include "home/HomePayload.h"

#include <QCoroTask>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QStringList>

class GoalsArea;

// The Wins sheet: finished goals as plaques on a shelf per
// year (newest year first), the paused goals with Open and Resume, and which
// plaques are new since the sheet was last opened on this client account.
class WinsSheetState : public QObject
{
    Q_OBJECT
    // The years with plaques, newest first: {year, title, plaques}, where
    // plaques is the year's ClosedGoalsListModel.
    Q_PROPERTY(QList<WinsShelfCard> shelves READ shelves NOTIFY shelvesChanged)
    Q_PROPERTY(KeyedListModel *paused READ paused CONSTANT)
    Q_PROPERTY(QStringList fresh READ fresh NOTIFY freshChanged)
    Q_PROPERTY(QString note READ note NOTIFY noteChanged)
    Q_PROPERTY(QString hint READ hint CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)

public:
    explicit WinsSheetState(GoalsArea *goals, QObject *parent = nullptr);
    // The goals area handed after construction, as QML hands it; the first one counts.
    void attach(GoalsArea *goals);

    static inline const QString ledgerScope = QStringLiteral("plaques");

    QList<WinsShelfCard> shelves() const { return m_shelves; }
    ClosedGoalsListModel *paused() const { return m_paused; }
    QStringList fresh() const { return m_fresh; }
    QString note() const { return m_note; }
    QString hint() const;
    QString emptyText() const;

    // The plaques of one year's shelf, oldest first; the same list for the
    // same year while the sheet lives.
    ClosedGoalsListModel *plaques(const QString &year);
    // Whether the goal's plaque is new on the shelf (one of fresh).
    Q_INVOKABLE bool isFresh(const QString &goalId) const { return m_fresh.contains(goalId); }
    // The sheet's list came on screen: marks what is new and remembers it all.
    Q_INVOKABLE void findFresh();
    // Dismisses the sheet and shows the goal's page.
    Q_INVOKABLE void open(const QString &goalId);
    Q_INVOKABLE void resume(const QString &goalId);
    Q_INVOKABLE void done();

Q_SIGNALS:
    void shelvesChanged();
    void freshChanged();
    void noteChanged();

private:
    void relink();
    void refresh();
    QString ledgerKey() const;
    static QCoro::Task<> runResume(QPointer<WinsSheetState> self, QString goalId);

    QPointer<GoalsArea> m_goals;
    QList<QMetaObject::Connection> m_links;
    QList<WinsShelfCard> m_shelves;
    QHash<QString, ClosedGoalsListModel *> m_plaques;
    ClosedGoalsListModel *const m_paused;
    QStringList m_fresh;
    QString m_note;
};
