/*
 * Cuts the last choices marker out of a reply and returns the remaining words with the choices
 * found in it. Choices come back only as a full valid set; otherwise the list is empty, but the
 * marker is cut all the same.
 */
#include "conversation/ReplyChoices.h"

#include "base/Graphemes.h"

namespace ReplyChoices {

Split split(const QString &reply)
{
    const qsizetype at = reply.lastIndexOf(marker);
    if (at < 0)
        return Split::plain(reply);
    const QString before = reply.left(at).trimmed();
    const qsizetype close = reply.lastIndexOf(QStringLiteral("]]"));
    if (close < at) // unclosed: the marker goes with everything after it
        return {before, {}};
    const QString after = reply.mid(close + 2).trimmed();
    // Words after the marker mean it did not end the reply: both parts are kept and no choices are
    // offered.
    if (!after.isEmpty())
        return {before.isEmpty() ? after : before + u'\n' + after, {}};

    const qsizetype innerStart = at + marker.size();
    const QString inside = reply.mid(innerStart, close - innerStart);
    QStringList candidates;
    QStringList seen;
    for (const QString &piece : inside.split(u'|', Qt::SkipEmptyParts)) {
        const QString trimmed = piece.trimmed();
        if (trimmed.isEmpty())
            continue;
        // "Yes|yes|No" counts as two choices, and the first spelling is kept.
        const QString folded = trimmed.toLower();
        if (seen.contains(folded))
            continue;
        seen.append(folded);
        candidates.append(trimmed);
    }
    if (candidates.size() < minChoices || candidates.size() > maxChoices)
        return {before, {}};
    for (const QString &choice : std::as_const(candidates)) {
        if (Graphemes::count(choice) > maxChoiceLength || choice.contains(u'\n') || choice.contains(u"[["))
            return {before, {}};
    }
    return {before, candidates};
}

} // namespace ReplyChoices
