/*
 * Counts and cuts text at the character boundaries ICU reports. count() and left() both borrow the
 * thread's iterator from iteratorOver() and walk it forward from the start of the text. When there
 * is no iterator, both fall back to UTF-16 units.
 */
#include "base/Graphemes.h"

#include <unicode/ubrk.h>

#include <cstdint>
#include <memory>

namespace {

struct CloseIterator
{
    void operator()(UBreakIterator *iterator) const { ubrk_close(iterator); }
};
using Iterator = std::unique_ptr<UBreakIterator, CloseIterator>;

// One character iterator per thread, opened once and pointed at each text in
// turn; null when ICU cannot open one.
UBreakIterator *iteratorOver(const QString &text)
{
    thread_local Iterator iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        Iterator opened(ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status));
        return U_SUCCESS(status) ? std::move(opened) : Iterator();
    }();
    // ICU takes the length as a 32-bit number, so longer text gets no iterator.
    if (!iterator || text.size() > INT32_MAX)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    // The iterator refers to the text's own buffer, so callers finish walking before the text
    // changes or goes away.
    ubrk_setText(iterator.get(), reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()), &status);
    return U_SUCCESS(status) ? iterator.get() : nullptr;
}

} // namespace

namespace Graphemes {

qsizetype count(const QString &text)
{
    if (text.isEmpty())
        return 0;
    UBreakIterator *iterator = iteratorOver(text);
    if (!iterator)
        return text.size();
    qsizetype n = 0;
    while (ubrk_next(iterator) != UBRK_DONE)
        ++n;
    return n;
}

QString left(const QString &text, qsizetype count)
{
    if (count <= 0 || text.isEmpty())
        return {};
    UBreakIterator *iterator = iteratorOver(text);
    if (!iterator)
        return text.left(count);
    qsizetype end = 0;
    for (qsizetype n = 0; n < count; ++n) {
        const int32_t next = ubrk_next(iterator);
        // The text has fewer characters than asked for.
        if (next == UBRK_DONE)
            return text;
        end = next;
    }
    return text.left(end);
}

QString capitalizeFirst(const QString &text)
{
    const QString head = first(text);
    // Upper-casing can lengthen the head ("ß" becomes "SS"), so the rest starts at the old head's
    // size.
    return head.toUpper() + text.mid(head.size());
}

} // namespace Graphemes
