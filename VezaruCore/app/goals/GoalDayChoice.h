#pragma once
#include <QList>
#include <QObject>
#include <QString>

// One day offered for a move: its date and its short name.
struct GoalDayChoice
{
    Q_GADGET
    Q_PROPERTY(QString day MEMBER day)
    Q_PROPERTY(QString label MEMBER label)
public:
    QString day;
    QString label;

    bool operator==(const GoalDayChoice &) const = default;

    // The three days a picker offers after `today` ("Mon, Mar 2" and on).
    static QList<GoalDayChoice> nextThree(const QString &today);
};
