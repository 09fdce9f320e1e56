#pragma once
#include <QString>

// Text lengths as the person sees them: one emoji or accented letter is one.
namespace Graphemes {
int count(const QString &text);
// The first character as the person sees it, or empty.
QString first(const QString &text);
}
