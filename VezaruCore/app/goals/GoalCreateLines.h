#pragma once
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

class GoalsArea;

// The lines about goals under way that the home page places beside its
// cards: on Mondays, what got done last week. Read again whenever the home
// payload changes.
class GoalCreateLines : public QObject
{
    Q_OBJECT
    // Given by the page: another special line (first launch, time away) shows.
    Q_PROPERTY(bool otherLineShowing READ otherLineShowing WRITE setOtherLineShowing NOTIFY changed)
    // Last week's line; empty unless it is Monday in the person's day, the home
    // payload has loaded, no other line shows and last week was a good one
    // with steps done.
    Q_PROPERTY(QString mondayLine READ mondayLine NOTIFY changed)

public:
    explicit GoalCreateLines(GoalsArea *goals, QObject *parent = nullptr);
    // The goals area handed after construction, as QML hands it; the first one counts.
    void attach(GoalsArea *goals);

    bool otherLineShowing() const { return m_otherLineShowing; }
    void setOtherLineShowing(bool showing);
    QString mondayLine() const;

Q_SIGNALS:
    void changed();

private:
    void relink();

    QPointer<GoalsArea> m_goals;
    QMetaObject::Connection m_crew;
    bool m_otherLineShowing = false;
};
