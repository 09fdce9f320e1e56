/*
 * Builds the short texts for the lock-screen and watch families from a snapshot and the time.
 * lines() picks the wording by family, drops empty lines and adds one spoken sentence, while the
 * small functions phrase a count for different widths. Counts below 1 are treated as nothing
 * waiting.
 */
#include "devices/LockScreenWords.h"

#include "base/Graphemes.h"
#include "devices/WidgetWords.h"

namespace LockScreenWords {

QString count(qint64 n)
{
    if (n < 1)
        return QStringLiteral("Nothing today");
    if (n == 1)
        return QStringLiteral("1 thing today");
    return QString::number(n) + QStringLiteral(" things today");
}

QString shortCount(qint64 n)
{
    // Without a noun there is no singular to handle: 1 gives "1 today".
    return n < 1 ? QStringLiteral("Nothing today") : QString::number(n) + QStringLiteral(" today");
}

// Leaves the number out, for places that show it separately, but must still know it to choose
// "thing" or "things".
QString caption(qint64 n)
{
    if (n < 1)
        return QStringLiteral("Nothing today");
    return n == 1 ? QStringLiteral("thing today") : QStringLiteral("things today");
}

QString inlineText(qint64 n)
{
    if (n < 1)
        return QStringLiteral("Vezaru \u00b7 nothing today");
    return QStringLiteral("Vezaru \u00b7 ") + QString::number(n) + QStringLiteral(" today");
}

Lines lines(const WidgetSnapshot &snapshot, Family family, const QDateTime &now, const QTimeZone &zone,
            const QLocale &locale)
{
    const qint64 n = snapshot.needsCount;
    // A bare number is shown by several families, so a negative count is raised to 0 here.
    const qint64 c = n > 0 ? n : 0;
    const bool old = snapshot.isStale(now);
    const QString a = WidgetWords::asOf(snapshot.asOf, now, zone, locale);
    const QString capitalA = Graphemes::capitalizeFirst(a);

    QStringList out;
    switch (family) {
    case Family::rectangular:
        out << QStringLiteral("Vezaru") << count(n);
        // The age takes this line when the data is old or nothing waits; otherwise the line tells
        // that the count is complete.
        out << (n < 1 || old ? capitalA : QStringLiteral("Nothing else waiting"));
        break;
    case Family::circular:
        out << QString::number(c);
        break;
    case Family::inlineLine:
    case Family::watchInline:
        // The age is bracketed only when there is one, or stale data without a time would end in
        // "()".
        out << (old && !a.isEmpty() ? inlineText(c) + QStringLiteral(" (") + a + u')' : inlineText(c));
        break;
    case Family::watchRectangular:
        out << QStringLiteral("Vezaru")
            << (n < 1 ? QStringLiteral("Nothing today") : QString::number(c) + QStringLiteral(" today"));
        if (old)
            out << capitalA;
        break;
    case Family::watchCircular:
        out << QString::number(c)
            << (old ? WidgetWords::shortTime(snapshot.asOf, now, zone, locale) : QStringLiteral("today"));
        break;
    case Family::watchCorner:
        out << QString::number(c);
        if (old)
            out << a;
        else
            out << (n >= 1 ? QStringLiteral("today") : QStringLiteral("nothing today"));
        break;
    }
    // The age text can be empty. A rectangular widget with a count of 0 and no age then keeps two
    // lines, "Vezaru" and "Nothing today", with no blank third.
    out.removeAll(QString());

    QString spoken = QStringLiteral("Vezaru. ") + count(n) + u'.';
    if (old && !capitalA.isEmpty())
        spoken += u' ' + capitalA + u'.';
    return {c, out, spoken};
}

} // namespace LockScreenWords
