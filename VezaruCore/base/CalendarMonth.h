#pragma once
#include <QDate>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One day of a month grid.
struct CalendarDay
{
    Q_GADGET
    Q_PROPERTY(QString day MEMBER day)
    Q_PROPERTY(int number MEMBER number)
    Q_PROPERTY(bool inMonth MEMBER inMonth)
    Q_PROPERTY(bool today MEMBER today)
    Q_PROPERTY(bool open MEMBER open)
    Q_PROPERTY(QString spoken MEMBER spoken)
public:
    QString day; // "yyyy-MM-dd"
    int number = 0;
    bool inMonth = false;
    bool today = false;
    bool open = true; // a month may close off some days, the past say
    QString spoken;   // how a reader says the day: "Friday, March 7"

    bool operator==(const CalendarDay &) const = default;
};

// A month as every month grid shows it: its title, the weekday heads and six
// Sunday-first weeks of days.
struct CalendarMonth
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QStringList weekdays MEMBER weekdays)
    Q_PROPERTY(QList<CalendarDay> cells MEMBER cells)
    Q_PROPERTY(bool canGoBack MEMBER canGoBack)
public:
    QString title;
    QStringList weekdays;
    QList<CalendarDay> cells;
    bool canGoBack = true;

    bool operator==(const CalendarMonth &) const = default;

    // The six weeks around the month that starts on `first`, with `today`
    // marked; the title is the caller's, as each screen words it.
    static CalendarMonth sixWeeks(const QDate &first, const QDate &today);

    // The keyboard in a grid of this month. The day the arrow keys reach
    // `days` away from `from`: empty when it is closed off, or in an earlier
    // month unless the grid `mayGoBack`.
    Q_INVOKABLE QString step(const QString &from, int days, bool mayGoBack) const;
    // How many months the grid turns to show `day` among its month's days.
    Q_INVOKABLE int monthsTo(const QString &day) const;
    // The one day of the grid that Tab reaches: `selected` when it is an open
    // day of the month, else the month's first open day.
    Q_INVOKABLE QString tabDay(const QString &selected) const;
};
