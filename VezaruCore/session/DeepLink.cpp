#include "session/DeepLink.h"

namespace DeepLink {

const QSet<QString> &routes()
{
    static const QSet<QString> words{QStringLiteral("today"), QStringLiteral("goals"), QStringLiteral("talk")};
    return words;
}

std::optional<QString> route(const QUrl &url)
{
    if (url.scheme().toLower() != QLatin1String("vezaru"))
        return std::nullopt;
    const QString host = url.host(QUrl::FullyEncoded).toLower();
    if (host.isEmpty() || !routes().contains(host))
        return std::nullopt;
    return host;
}

} // namespace DeepLink
