#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class GoalsArea;

// The home page's one line about the wins, under the goals: the latest goal
// finished this week with its helper's face, else how many are done and
// paused; nothing when there are none. Pressing it opens the Wins sheet.
class WinsRowState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool present READ present NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    // The text as a screen reader says it: " · " becomes ", ".
    Q_PROPERTY(QString label READ label NOTIFY changed)
    // The latest finished goal named by the line; empty when it names counts.
    Q_PROPERTY(QString goalId READ goalId NOTIFY changed)
    Q_PROPERTY(QString goalTitle READ goalTitle NOTIFY changed)
    Q_PROPERTY(QString helperShape READ helperShape NOTIFY changed)
    Q_PROPERTY(QString helperColour READ helperColour NOTIFY changed)
    Q_PROPERTY(QString helperInitial READ helperInitial NOTIFY changed)
    Q_PROPERTY(QString helperName READ helperName NOTIFY changed)
    Q_PROPERTY(bool facesOn READ facesOn NOTIFY changed)

public:
    explicit WinsRowState(GoalsArea *goals, QObject *parent = nullptr);
    // The goals area handed after construction, as QML hands it; the first one counts.
    void attach(GoalsArea *goals);

    bool present() const { return m_line.present; }
    QString text() const { return m_line.text; }
    QString label() const;
    QString goalId() const { return m_line.goalId; }
    QString goalTitle() const { return m_line.goalTitle; }
    QString helperShape() const { return m_line.helperShape; }
    QString helperColour() const { return m_line.helperColour; }
    QString helperInitial() const { return m_line.helperInitial; }
    QString helperName() const { return m_line.helperName; }
    bool facesOn() const { return m_line.facesOn; }

    Q_INVOKABLE void openSheet();

Q_SIGNALS:
    void changed();

private:
    struct Line
    {
        bool present = false;
        QString text;
        QString goalId;
        QString goalTitle;
        QString helperShape;
        QString helperColour;
        QString helperInitial;
        QString helperName;
        bool facesOn = true;
        bool operator==(const Line &) const = default;
    };
    void relink();
    void refresh();

    QPointer<GoalsArea> m_goals;
    QList<QMetaObject::Connection> m_links;
    Line m_line;
};
