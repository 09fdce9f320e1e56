// Whole amounts of money in US English conventions, through ICU.
#include "home/CrewCopy.h"

#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <memory>

namespace CrewCopy {

QString money(qint64 amount, const QString &currency)
{
    const QString code = currency.isEmpty() ? QStringLiteral("USD") : currency;
    // ICU would cut a longer text to its first three letters and show those.
    const bool isCode = code.size() == 3
        && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.isLetter() && c.unicode() < 128; });
    if (!isCode)
        return QString::number(amount);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UNumberFormat, decltype(&unum_close)> format(
        unum_open(UNUM_CURRENCY, nullptr, 0, "en_US", nullptr, &status), &unum_close);
    if (U_SUCCESS(status)) {
        // The currency first: setting it brings that currency's own fraction digits.
        unum_setTextAttribute(format.get(), UNUM_CURRENCY_CODE, reinterpret_cast<const UChar *>(code.utf16()),
                              int32_t(code.size()), &status);
    }
    if (U_SUCCESS(status)) {
        unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, 0);
        unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, 0);
        UChar buffer[64];
        const int32_t length = unum_formatInt64(format.get(), amount, buffer, 64, nullptr, &status);
        if (U_SUCCESS(status) && length > 0 && length <= 64)
            return QString(reinterpret_cast<const QChar *>(buffer), length);
    }
    return QString::number(amount);
}

} // namespace CrewCopy
