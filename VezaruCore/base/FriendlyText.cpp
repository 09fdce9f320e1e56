/*
 * Finds machine-written fragments with regular expressions and rewrites them for display. times()
 * gathers its matches first and then splices in words made with the clock, while dashes() runs
 * three replacements whose order matters. Text without a match comes back as it was given.
 */
#include "base/FriendlyText.h"

#include "base/ISODates.h"

#include <QRegularExpression>

namespace {

// Compiled once (function statics are initialised under a guard) and only
// read afterwards, so any thread may use them.
const QRegularExpression &timestampPattern()
{
    // The zone is required, so "2025-03-07T09:30" without one is left alone.
    static const QRegularExpression re(
        QStringLiteral("\\b\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}(?::\\d{2})?(?:\\.\\d+)?(?:Z|[+-]\\d{2}:?\\d{2})\\b"));
    return re;
}

const QRegularExpression &digitDashPattern()
{
    // The digits are only looked at, not consumed, so both dashes in "1–2–3" are replaced.
    static const QRegularExpression re(QStringLiteral("(?<=\\d)\\x{2013}(?=\\d)"));
    return re;
}

const QRegularExpression &spacedDashPattern()
{
    // Only spaces and tabs are swallowed, so line breaks next to a dash survive.
    static const QRegularExpression re(QStringLiteral("[ \\t]*,?[ \\t]*[\\x{2014}\\x{2013}][ \\t]*"));
    return re;
}

const QRegularExpression &lineOpeningCommaPattern()
{
    static const QRegularExpression re(QStringLiteral("(?m)^, "));
    return re;
}

} // namespace

namespace FriendlyText {

bool hasTag(const QString &text, const QString &tag)
{
    if (tag.isEmpty())
        return false;
    return text.startsWith(u'[' + tag + QStringLiteral("] "));
}

QString times(const QString &text, const ClientClock &clock)
{
    QList<QRegularExpressionMatch> matches;
    auto it = timestampPattern().globalMatch(text);
    while (it.hasNext())
        matches.append(it.next());
    if (matches.isEmpty())
        return text;
    QString out = text;
    // From the last match back, so earlier ranges stay where they were.
    for (qsizetype i = matches.size() - 1; i >= 0; --i) {
        const QRegularExpressionMatch &match = matches.at(i);
        const auto instant = ISODates::parse(match.captured(0));
        // A match can have the right shape and still name no real moment, such as month 13; it
        // keeps its own text.
        if (!instant)
            continue;
        const QString words
            = ISODates::shortDay(clock.dayString(*instant)) + QStringLiteral(", ") + clock.timeText(*instant);
        out.replace(match.capturedStart(0), match.capturedLength(0), words);
    }
    return out;
}

QString dashes(const QString &text)
{
    if (!text.contains(QChar(0x2014)) && !text.contains(QChar(0x2013)))
        return text;
    QString out = text;
    // Number ranges go first, because the next pattern would turn "3–5" into "3, 5".
    out.replace(digitDashPattern(), QStringLiteral("-"));
    out.replace(spacedDashPattern(), QStringLiteral(", "));
    // "— Hello" has become ", Hello" by now, and this leaves "Hello".
    out.replace(lineOpeningCommaPattern(), QString());
    return out;
}

} // namespace FriendlyText
