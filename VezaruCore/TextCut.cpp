/*
 * Shortens text at the grapheme boundaries Qt finds, trimming before it counts.
 */
#include "TextCut.h"

#include <QTextBoundaryFinder>

namespace TextCut {

QString firstGraphemes(const QString &text, int count)
{
    if (count <= 0)
        return {};
    if (text.size() <= count)
        return text; // never more clusters than code units
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (finder.toNextBoundary() != -1) {
        // For an "e" with a combining accent followed by "x", a count of 1 cuts at position 2.
        if (++seen == count)
            return text.left(finder.position());
    }
    return text;
}

QString trimmedPrefix(const QString &text, int count)
{
    return firstGraphemes(text.trimmed(), count);
}

} // namespace TextCut
