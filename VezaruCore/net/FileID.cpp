/*
 * Checks the length first, then each UTF-16 unit, so uppercase A-F is refused.
 */
#include "net/FileID.h"

bool isFileID(const QString &text)
{
    if (text.size() != 32)
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f')))
            return false;
    }
    return true;
}
