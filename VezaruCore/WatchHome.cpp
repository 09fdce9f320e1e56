/*
 * Words the home glance and does its calendar arithmetic on plain day strings. Day strings pass
 * through plainDay first, so text that does not read as a real date yields no value instead of a
 * wrong number, and progressLine then leaves the time part out.
 */
#include "WatchHome.h"

#include <QDate>
#include <QRegularExpression>

namespace {
std::optional<QDate> plainDay(const QString &text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")));
    if (text.size() != 10 || !pattern.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // The pattern only checks the shape: "2023-02-30" matches it and is refused here.
    if (!date.isValid())
        return std::nullopt;
    return date;
}
} // namespace

namespace WatchHome {

QString title(int count)
{
    static const char *const words[] = {"One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"};
    if (count < 1)
        return QStringLiteral("Nothing today");
    // The words run from index 0 to 8, so 9 gives "Nine today" and 10 falls through to "10 today".
    if (count <= 9)
        return QString::fromLatin1(words[count - 1]) + QStringLiteral(" today");
    return QString::number(count) + QStringLiteral(" today");
}

int wordCount(const QString &text)
{
    int count = 0;
    bool inWord = false;
    for (QChar c : text) {
        if (c.isSpace()) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++count;
        }
    }
    return count;
}

QString progressLine(int done, int total, const QString &due, const QString &today)
{
    if (total < 1)
        return QStringLiteral("The plan is on its way");
    QString line = QString::number(done) + QStringLiteral(" of ") + QString::number(total);
    const auto left = days(today, due);
    // A due day that is unreadable or already past leaves just the count, such as "3 of 6".
    if (!left || *left < 0)
        return line;
    const QString dot = QStringLiteral(" \u00b7 ");
    if (*left == 0)
        return line + dot + QStringLiteral("today");
    if (*left <= 90)
        return line + dot + QString::number(*left) + (*left == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
    // Integer division rounds down: 90 days left still reads "90 days", while 91 reads "3 months".
    return line + dot + QString::number(*left / 30) + QStringLiteral(" months");
}

std::optional<int> days(const QString &from, const QString &to)
{
    const auto a = plainDay(from);
    const auto b = plainDay(to);
    if (!a || !b)
        return std::nullopt;
    // Signed: negative when the second day is the earlier one, which progressLine relies on.
    return int(a->daysTo(*b));
}

std::optional<QString> weekStart(const QString &day)
{
    const auto date = plainDay(day);
    if (!date)
        return std::nullopt;
    // dayOfWeek: Monday 1 .. Sunday 7.
    return date->addDays(1 - date->dayOfWeek()).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace WatchHome
