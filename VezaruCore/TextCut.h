#pragma once
#include <QString>

// Cuts and trims of person-facing text, counted in characters as a person sees
// them (grapheme clusters), so a cut never splits an emoji or an accent.
namespace TextCut {
// The first `count` grapheme clusters of the text (all of it when shorter).
QString firstGraphemes(const QString &text, int count);
// Trimmed of white space and line breaks at both ends, then cut to `count`.
QString trimmedPrefix(const QString &text, int count);
}
