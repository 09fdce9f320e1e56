#pragma once
#include <QString>

// Blanks are tabs and the space separators; line breaks are not blanks.
namespace Blanks {

inline bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Blanks off both ends; line breaks stay.
inline QString trim(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace Blanks
