#include "base/LinkFinder.h"

#include <QRegularExpression>

namespace LinkFinder {

namespace {

// A candidate starts with a scheme or "www." not glued to a word, a path or an
// address ("xhttps://", "ann@www.", "ftp://www." are not starts), and runs to
// the next blank or character that cannot stand in a link.
const QRegularExpression &candidatePattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"((?<![\w@./:-])(?:https?://|www\.)[^\s<>"`]+)"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Punctuation that ends a sentence (or quotes the link) rather than the link.
bool isTrailingPunctuation(QChar c)
{
    return QStringLiteral(".,;:!?*'\"").contains(c);
}

// Drops trailing punctuation, and closing brackets that have no opening one
// inside the link ("(see https://x.example/a)" but "https://x.example/a_(b)").
qsizetype trimmedLength(QStringView link)
{
    qsizetype end = link.size();
    while (end > 0) {
        const QChar last = link[end - 1];
        if (isTrailingPunctuation(last)) {
            --end;
            continue;
        }
        const QChar open = last == u')' ? u'(' : last == u']' ? u'[' : last == u'}' ? u'{' : QChar();
        if (!open.isNull()) {
            const QStringView body = link.left(end);
            if (body.count(open) < body.count(last)) {
                --end;
                continue;
            }
        }
        break;
    }
    return end;
}

} // namespace

QList<Match> find(const QString &text)
{
    QList<Match> out;
    auto it = candidatePattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QStringView raw = QStringView(text).mid(m.capturedStart(), m.capturedLength());
        const qsizetype length = trimmedLength(raw);
        if (length == 0)
            continue;
        const QString link = raw.left(length).toString();
        const bool bare = link.startsWith(QStringLiteral("www."), Qt::CaseInsensitive);
        const QUrl url(bare ? QStringLiteral("http://") + link : link, QUrl::TolerantMode);
        // A scheme with no host after it ("https://") is no link.
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
            continue;
        out.append(Match{m.capturedStart(), length, url});
    }
    return out;
}

} // namespace LinkFinder
