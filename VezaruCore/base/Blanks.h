#pragma once
#include <QString>
#include <QStringView>

// Blanks are tabs and the space separators; line breaks are not blanks.
namespace Blanks {

inline bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

// Blanks off both ends; line breaks stay.
inline QStringView trimmed(QStringView text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlank(text[start]))
        ++start;
    while (end > start && isBlank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

inline QString trim(const QString &text)
{
    return trimmed(text).toString();
}

// True for an empty text or one of blanks only.
inline bool isBlankText(QStringView text)
{
    return trimmed(text).isEmpty();
}

} // namespace Blanks
