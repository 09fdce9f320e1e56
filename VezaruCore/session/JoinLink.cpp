/*
 * Takes the group id out of a join link, accepting it only when the whole value of "g" fits the
 * pattern, so a longer id or upper-case letters give nothing.
 */
#include "session/JoinLink.h"
#include "base/QueryItems.h"

namespace JoinLink {

std::optional<QString> parse(const QUrl &url)
{
    if (!url.isValid() || url.scheme().toLower() != QLatin1String("vezaru")
        || url.host().toLower() != QLatin1String("join"))
        return std::nullopt;
    const auto items = QueryItems::of(url);
    if (!items)
        return std::nullopt;
    const auto group = QueryItems::firstValue(*items, QStringLiteral("g"));
    if (!group || !QueryItems::matchesWhole(*group, QStringLiteral("g-[a-z0-9]{12}")))
        return std::nullopt;
    return group;
}

} // namespace JoinLink
