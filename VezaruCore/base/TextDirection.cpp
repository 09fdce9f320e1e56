#include "base/TextDirection.h"

#include <unicode/uchar.h>

namespace {

// Hebrew, Arabic, Syriac, Thaana, NKo, Samaritan, Mandaic and the Arabic
// supplements, then the Hebrew and Arabic presentation forms. Every code point
// in them counts, points and Arabic-Indic digits included.
bool inRightToLeftBlock(char32_t c)
{
    return (c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

} // namespace

namespace TextDirection {

bool isRightToLeft(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (inRightToLeftBlock(c))
            return true;
        // Unicode's Alphabetic property, not QChar::isLetter: it also covers
        // letter-like marks and numbers such as Roman numerals.
        if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC))
            return false;
    }
    return false;
}

} // namespace TextDirection
