// Whole amounts of money in US English conventions, through ICU.
#include "home/HomeCopy.h"

#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <map>
#include <memory>

namespace HomeCopy {

namespace {

using Format = std::unique_ptr<UNumberFormat, decltype(&unum_close)>;

// Opening a formatter loads the locale's data; goal lists format many
// amounts at a time, so each thread keeps one per currency it has seen.
UNumberFormat *formatFor(const QString &code)
{
    thread_local std::map<QString, Format> formats;
    if (auto found = formats.find(code); found != formats.end())
        return found->second.get();
    UErrorCode status = U_ZERO_ERROR;
    Format format(unum_open(UNUM_CURRENCY, nullptr, 0, "en_US", nullptr, &status), &unum_close);
    if (U_SUCCESS(status)) {
        // The currency first: setting it brings that currency's own fraction digits.
        unum_setTextAttribute(format.get(), UNUM_CURRENCY_CODE, reinterpret_cast<const UChar *>(code.utf16()),
                              int32_t(code.size()), &status);
    }
    if (U_FAILURE(status))
        return nullptr;
    unum_setAttribute(format.get(), UNUM_MIN_FRACTION_DIGITS, 0);
    unum_setAttribute(format.get(), UNUM_MAX_FRACTION_DIGITS, 0);
    // Codes come from the service: a handful in practice, never an unbounded set.
    if (formats.size() >= 32)
        formats.clear();
    return formats.emplace(code, std::move(format)).first->second.get();
}

} // namespace

QString money(qint64 amount, const QString &currency)
{
    const QString code = currency.isEmpty() ? QStringLiteral("USD") : currency;
    // ICU would cut a longer text to its first three letters and show those.
    const bool isCode = code.size() == 3
        && std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c.isLetter() && c.unicode() < 128; });
    if (!isCode)
        return QString::number(amount);
    if (UNumberFormat *format = formatFor(code)) {
        UErrorCode status = U_ZERO_ERROR;
        UChar buffer[64];
        const int32_t length = unum_formatInt64(format, amount, buffer, 64, nullptr, &status);
        if (U_SUCCESS(status) && length > 0 && length <= 64)
            return QString(reinterpret_cast<const QChar *>(buffer), length);
    }
    return QString::number(amount);
}

} // namespace HomeCopy
