#pragma once
#include <QString>

// User-perceived characters (grapheme clusters), as a reader counts them:
// an accented letter, a flag or an emoji with modifiers is one character.
// ICU's rules, not QTextBoundaryFinder's: Qt 6.4 splits a flag that follows
// an emoji into its two halves.
namespace Graphemes {
qsizetype count(const QString &text);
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
