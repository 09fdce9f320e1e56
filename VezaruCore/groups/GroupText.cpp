/*
 * Prepares chat text and names for display. attributed() walks the links in order, escaping the
 * text between them and wrapping each link in an anchor.
 */
#include "groups/GroupText.h"
#include "base/Graphemes.h"
#include "base/LinkFinder.h"

#include <QRegularExpression>

namespace GroupText {

namespace {

QString escapedRun(const QString &text)
{
    // Escaping comes first, or the added <br> would be escaped too.
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

} // namespace

QList<Link> links(const QString &text)
{
    return LinkFinder::find(text);
}

QString attributed(const QString &text)
{
    QString out;
    qsizetype at = 0;
    for (const Link &link : links(text)) {
        out += escapedRun(text.mid(at, link.start - at));
        // Escaped after encoding, since an address may hold "&", which must be "&amp;" inside the
        // attribute.
        const QString href = QString::fromUtf8(link.url.toEncoded()).toHtmlEscaped();
        out += QStringLiteral("<a href=\"") + href + QStringLiteral("\">")
            + escapedRun(text.mid(link.start, link.length)) + QStringLiteral("</a>");
        at = link.start + link.length;
    }
    out += escapedRun(text.mid(at));
    return out;
}

QString escaped(const QString &text)
{
    return escapedRun(text);
}

QString initials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    const QStringList pieces = name.split(blanks, Qt::SkipEmptyParts);
    QString out;
    // "anna maria lind" gives "AM"; a blank name has no pieces and gives "?".
    for (qsizetype i = 0; i < pieces.size() && i < 2; ++i)
        out += Graphemes::first(pieces.at(i)).toUpper();
    return out.isEmpty() ? QStringLiteral("?") : out;
}

bool startsRun(const std::optional<Author> &previous, const QString &author, const QDateTime &at)
{
    if (!previous)
        return true;
    if (previous->author != author)
        return true;
    // Exactly 300 seconds still continues the run, as does a message dated before the previous
    // one.
    return previous->at.msecsTo(at) > 300'000;
}

} // namespace GroupText
