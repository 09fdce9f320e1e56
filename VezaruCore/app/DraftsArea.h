#pragma once
#include "decisions/DraftsListModel.h"

#include <QCoroTask>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class AppModel;
class UndoCoordinator;

// What the approval screens see of the drafts: the list joined with the
// person's decisions, and the decisions themselves (approve, cancel, take back
// inside the window, retry, put off, edit). Lives as long as the model; the
// list follows whichever session is wired, and empties at sign-out.
// Operations return at once; edits report through `busy`, `problem` and
// `edited`.
class DraftsArea : public QObject
{
    Q_OBJECT
    Q_PROPERTY(DraftsListModel *list READ list CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    Q_PROPERTY(QString undoableId READ undoableId NOTIFY undoChanged)
    Q_PROPERTY(QString undoTitle READ undoTitle NOTIFY undoChanged)
    Q_PROPERTY(double windowSeconds READ windowSeconds NOTIFY loadedChanged)

public:
    explicit DraftsArea(AppModel *model);

    DraftsListModel *list() const { return m_list; }
    bool loaded() const { return m_loaded; }
    bool busy() const { return m_busy; }
    QString problem() const { return m_problem; }
    QString undoableId() const;
    QString undoTitle() const;
    double windowSeconds() const;

    // Start a decision; false (with `problem` set when it is the lock) when it did not start.
    Q_INVOKABLE bool approve(const QString &id);
    Q_INVOKABLE bool cancel(const QString &id);
    // Takes back a decision still inside its window.
    Q_INVOKABLE bool takeBack(const QString &id);
    Q_INVOKABLE bool retry(const QString &id);
    // Puts the draft off for three hours.
    Q_INVOKABLE void later(const QString &id);
    // Closes the reason ask after a cancel; an empty reason sends nothing.
    Q_INVOKABLE void giveReason(const QString &id, const QString &reason);
    // Rewrites fields of the draft (name -> text); `edited` tells how it went.
    Q_INVOKABLE void edit(const QString &id, const QVariantMap &fields);
    Q_INVOKABLE int secondsLeft(const QString &id) const;
    Q_INVOKABLE void clearProblem() { setProblem({}); }

Q_SIGNALS:
    void loadedChanged();
    void busyChanged();
    void problemChanged();
    void undoChanged();
    // An edit ended; `ok` false leaves its sentence in `problem`.
    void edited(const QString &id, bool ok);

private:
    void retarget();
    void refresh();
    bool refuseWhileLocked();
    void setBusy(bool busy);
    void setProblem(const QString &problem);
    static QCoro::Task<> runEdit(QPointer<DraftsArea> self, int generation, QString id, QMap<QString, QString> fields);

    AppModel *const m_model;
    DraftsListModel *const m_list;
    QPointer<UndoCoordinator> m_undo;
    QList<QMetaObject::Connection> m_links;
    bool m_loaded = false;
    bool m_busy = false;
    QString m_problem;
    int m_generation = 0; // moves with every session, so late answers are dropped
};
