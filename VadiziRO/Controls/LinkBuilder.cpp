/*
 * Finds addresses in plain text and writes them as anchors, with everything around them escaped.
 * The same scheme check decides both what becomes a link and what may be opened, and opening goes
 * through one replaceable function.
 */
#include "Controls/LinkBuilder.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace {
// Returns a reference, so assigning to the result replaces the opener for every later call.
UrlOpener &opener()
{
    static UrlOpener current = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    return current;
}

QString escaped(const QString &text)
{
    // Escaping comes first; the other way round the inserted break tags would be escaped too.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}
} // namespace

QString LinkBuilder::styled(const QString &plain)
{
    static const QRegularExpression address(QStringLiteral(R"((?:https?://|mailto:)[^\s<>"']+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    for (auto it = address.globalMatch(plain); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString link = match.captured();
        // Sentence punctuation after an address is not part of it.
        while (!link.isEmpty() && QStringLiteral(".,;:!?)]}").contains(link.back()))
            link.chop(1);
        const QUrl url(link, QUrl::StrictMode);
        // Copies the text between the previous address and this one.
        out += escaped(plain.mid(at, match.capturedStart() - at));
        if (allowed(url))
            out += QStringLiteral("<a href=\"%1\">%2</a>")
                       .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), link.toHtmlEscaped());
        else
            out += escaped(link);
        // Continues after the shortened link, not after the whole match, so the cut punctuation
        // still appears. A 20-character match at 4 that loses its full stop continues at 23, where
        // the stop is.
        at = match.capturedStart() + link.size();
    }
    out += escaped(plain.mid(at));
    return out;
}

bool LinkBuilder::allowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    // A mailto URL has no host; its recipient is in the path.
    if (scheme == QLatin1String("mailto"))
        return url.path().contains(QLatin1Char('@'));
    return false;
}

bool LinkBuilder::open(const QString &link) const
{
    // The string comes from the caller, so it is checked again here and not assumed to come from
    // styled text.
    const QUrl url(link, QUrl::StrictMode);
    if (!allowed(url))
        return false;
    return opener()(url);
}

void LinkBuilder::setOpener(UrlOpener replacement)
{
    opener() = std::move(replacement);
}
