/*
 * Decodes one day's brief, requiring both texts, and hashes the same two fields that equality
 * compares.
 */
#include "home/BriefDay.h"

Decoded<BriefDay> BriefDay::decode(const JSONValue &json)
{
    const auto in = Lenient<CodingKeys>::open(json);
    if (!in)
        return in.failure();
    const auto date = in->string(CodingKeys::date);
    // Checked before the text, so a row lacking both reports the date.
    if (!date)
        return Lenient<CodingKeys>::missing(CodingKeys::date);
    const auto text = in->string(CodingKeys::text);
    if (!text)
        return Lenient<CodingKeys>::missing(CodingKeys::text);
    return BriefDay{*date, *text};
}

size_t qHash(const BriefDay &d, size_t seed)
{
    return qHashMulti(seed, d.date, d.text);
}
