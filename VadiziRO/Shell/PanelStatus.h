#pragma once
#include "devices/MenuBarStatus.h"

#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class AppModel;

// The tray item's and the panel's status: the model's menu-bar status,
// rebuilt every 30 seconds and whenever what it is made from changes. It
// tells its readers only when something they show really changed.
class PanelStatus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(QDateTime asOf READ asOf NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(QString lockedLine READ lockedLine NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString detail READ detail NOTIFY changed)
    Q_PROPERTY(QString note READ note NOTIFY changed)
    Q_PROPERTY(int waiting READ waiting NOTIFY changed)
    Q_PROPERTY(QString waitingLine READ waitingLine NOTIFY changed)
    Q_PROPERTY(QString waitingCaption READ waitingCaption NOTIFY changed)
    Q_PROPERTY(DueKind dueKind READ dueKind NOTIFY changed)
    Q_PROPERTY(QString dueHeading READ dueHeading NOTIFY changed)
    Q_PROPERTY(QString dueTitle READ dueTitle NOTIFY changed)
    Q_PROPERTY(QString dueDetail READ dueDetail NOTIFY changed)
    Q_PROPERTY(QString dueSpoken READ dueSpoken NOTIFY changed)
    Q_PROPERTY(bool live READ live NOTIFY changed)
    Q_PROPERTY(QString badge READ badge NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)
    // What the panel's buttons say, from the session and the layout.
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(QString waitingHint READ waitingHint NOTIFY changed)
    Q_PROPERTY(QString nextHint READ nextHint NOTIFY changed)
    Q_PROPERTY(QString talkTitle READ talkTitle NOTIFY changed)
    Q_PROPERTY(QString talkShortcut READ talkShortcut NOTIFY changed)

public:
    // What the panel shows; QML reads `PanelStatus.Phase.Ready`.
    enum class Phase { Ready, Stale, NotSetUp, SignedOut, Unreachable, Loading };
    Q_ENUM(Phase)
    // How the next-up card reads: overdue in the alert colour, clear muted.
    enum class DueKind { Clear, Today, Overdue, Upcoming };
    Q_ENUM(DueKind)

    // Reads the process's model when none is given.
    explicit PanelStatus(QObject *parent = nullptr);
    PanelStatus(AppModel *model, QObject *parent);

    const MenuBarStatus &status() const { return m_status; }
    Phase phase() const;
    QDateTime asOf() const { return m_status.phase.asOf; }
    bool locked() const { return m_status.locked; }
    QString lockedLine() const { return m_status.lockedLine; }
    QString title() const { return m_status.title; }
    QString detail() const { return m_status.detail; }
    QString note() const { return m_status.note; }
    int waiting() const { return int(qMin<qint64>(m_status.waiting, INT_MAX)); }
    QString waitingLine() const { return m_status.waitingLine; }
    QString waitingCaption() const { return m_status.waitingCaption; }
    DueKind dueKind() const;
    QString dueHeading() const { return m_status.dueHeading; }
    QString dueTitle() const { return m_status.dueTitle; }
    QString dueDetail() const { return m_status.dueDetail; }
    QString dueSpoken() const;
    bool live() const { return m_status.live; }
    QString badge() const { return m_status.badge.value_or(QString()); }
    QString accessibilityLabel() const { return m_status.accessibilityLabel; }
    bool signedIn() const { return m_signedIn; }
    QString waitingHint() const;
    QString nextHint() const;
    QString talkTitle() const;
    QString talkShortcut() const;

    // Shows a status made elsewhere; for a panel without a model (tests, previews).
    void setStatus(const MenuBarStatus &status, bool signedIn, bool home, const QString &assistantName);
    // Rebuilds now (the timer and the model's changes call it too).
    Q_INVOKABLE void rebuild();
    static constexpr int rebuildEveryMs = 30000;

Q_SIGNALS:
    void changed();

private:
    void watchStores();

    QPointer<AppModel> m_model;
    MenuBarStatus m_status;
    bool m_signedIn = false;
    bool m_home = false;
    QString m_assistantName;
    QTimer m_timer;
    QList<QMetaObject::Connection> m_storeWatch;
};
