#pragma once
#include "home/HomeGoalsListModel.h"
#include "home/NeedsNowListModel.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class AppModel;

// What the home page sees: the open goals, what needs the person now, and the
// names and day of the home payload. Lives as long as the model; the lists
// follow whichever session is wired and empty at sign-out.
class HomeArea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(HomeGoalsListModel *goals READ goals CONSTANT)
    Q_PROPERTY(NeedsNowListModel *needsNow READ needsNow CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString ownerName READ ownerName NOTIFY changed)
    Q_PROPERTY(QString assistantName READ assistantName NOTIFY changed)
    Q_PROPERTY(QString today READ today NOTIFY changed)
    Q_PROPERTY(int draftsWaiting READ draftsWaiting NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit HomeArea(AppModel *model);

    HomeGoalsListModel *goals() const { return m_goals; }
    NeedsNowListModel *needsNow() const { return m_needsNow; }
    bool loaded() const;
    QString ownerName() const;
    QString assistantName() const;
    QString today() const;
    int draftsWaiting() const;
    bool busy() const { return m_busy; }

    // Shows the goal's page.
    Q_INVOKABLE void openGoal(const QString &goalId);
    // Moves an item of the needs-now list to the end of today.
    Q_INVOKABLE void putOff(const QString &itemId);
    // Reads the home payload again; `busy` while it runs.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void changed();
    void busyChanged();

private:
    void retarget();
    void refresh();
    void setBusy(bool busy);
    static QCoro::Task<> runReload(QPointer<HomeArea> self, int generation);

    AppModel *const m_model;
    HomeGoalsListModel *const m_goals;
    NeedsNowListModel *const m_needsNow;
    QList<QMetaObject::Connection> m_links;
    bool m_busy = false;
    int m_generation = 0;
};
