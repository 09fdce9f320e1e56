/*
 * Measures and cuts text at grapheme boundaries instead of UTF-16 units, so an "e" followed by a
 * combining accent counts as one and is never split.
 */
#include "Graphemes.h"

#include <QTextBoundaryFinder>

namespace Graphemes {

int count(const QString &text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int n = 0;
    while (finder.toNextBoundary() != -1)
        ++n;
    return n;
}

QString first(const QString &text)
{
    if (text.isEmpty())
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? text.left(end) : text;
}

}
