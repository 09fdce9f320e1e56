/*
 * Opens and uses a break iterator, a zone-name formatter and a currency formatter once, then
 * discards them. The three steps are independent, and one that fails is passed over without a
 * report.
 */
#include "base/IcuWarmUp.h"

#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/ubrk.h>
#include <unicode/unum.h>

#include <memory>

namespace IcuWarmUp {

void run(const QByteArray &zoneId)
{
    UErrorCode status = U_ZERO_ERROR;
    if (UBreakIterator *breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status))
        ubrk_close(breaks);

    // The same pattern and locale as an event's zone label.
    status = U_ZERO_ERROR;
    // An ICU call does nothing when handed a failed status, hence the reset before each step.
    icu::SimpleDateFormat zoneName(icu::UnicodeString(u"v"), icu::Locale("en_US"), status);
    if (U_SUCCESS(status)) {
        const QByteArray id = zoneId.isEmpty() ? QByteArrayLiteral("UTC") : zoneId;
        // The formatter takes ownership of the zone.
        zoneName.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id.constData())));
        icu::UnicodeString out;
        zoneName.format(UDate(0), out);
    }

    status = U_ZERO_ERROR;
    if (UNumberFormat *money = unum_open(UNUM_CURRENCY, nullptr, 0, "en_US", nullptr, &status))
        unum_close(money);
}

} // namespace IcuWarmUp
