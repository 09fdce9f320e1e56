#pragma once
#include <QString>

// User-perceived characters (grapheme clusters), as a reader counts them:
// an accented letter or an emoji with modifiers is one character.
namespace Graphemes {
int count(const QString &text);
// The first `count` characters; the whole text when shorter.
QString left(const QString &text, qsizetype count);
// The first character as the person sees it, or empty.
inline QString first(const QString &text)
{
    return left(text, 1);
}
// The first character upper-cased, the rest unchanged.
QString capitalizeFirst(const QString &text);
} // namespace Graphemes
