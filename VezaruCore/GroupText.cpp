/*
 * Prepares group messages for display: finds web links, renders text as HTML with those links
 * clickable, makes initials from a name, and decides where a new run of messages starts. A link
 * passes through three stages: the pattern picks a generous candidate, trimTail gives back what
 * belongs to the sentence, and webURL accepts or refuses the rest. attributed relies on links
 * returning matches in text order without overlap.
 */
#include "GroupText.h"
#include "Graphemes.h"

#include <QRegularExpression>

namespace GroupText {

namespace {

// A candidate starts with a scheme or "www." not glued to a word, a path or an
// address, and runs to the next blank or character that cannot end a link.
const QRegularExpression &candidatePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<![\w@./:-])(?:https?://|www\.)[^\s<>"'`]+)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// Trailing sentence punctuation, and a closing bracket with no opening one in
// the link, belong to the sentence, not to the address.
QString trimTail(QString candidate)
{
    static const QString trailing = QStringLiteral(".,;:!?*");
    // One character goes per round, because punctuation and brackets can alternate. "a_(b))."
    // loses the dot, then the last bracket, as one opener stands against two closers; "a_(b)" is
    // balanced and stays.
    while (!candidate.isEmpty()) {
        const QChar last = candidate.back();
        if (trailing.contains(last)) {
            candidate.chop(1);
            continue;
        }
        // Closers and openers pair up by position, so the two strings must keep the same order.
        const QString closers = QStringLiteral(")]}");
        const QString openers = QStringLiteral("([{");
        const qsizetype which = closers.indexOf(last);
        if (which >= 0 && candidate.count(openers.at(which)) < candidate.count(last)) {
            candidate.chop(1);
            continue;
        }
        break;
    }
    return candidate;
}

std::optional<QUrl> webURL(const QString &candidate)
{
    const bool bare = candidate.startsWith(QLatin1String("www."), Qt::CaseInsensitive);
    const QUrl url(bare ? QStringLiteral("http://") + candidate : candidate, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return std::nullopt;
    if (url.host().isEmpty())
        return std::nullopt;
    return url;
}

QString escapedRun(const QString &text)
{
    // Escaping has to come first; done after the replacement, it would turn the <br> tags into
    // visible text.
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

} // namespace

QList<Link> links(const QString &text)
{
    QList<Link> found;
    auto it = candidatePattern().globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        const QString candidate = trimTail(match.captured(0));
        if (candidate.isEmpty())
            continue;
        // Trimming only shortens the end, so the start of the match still holds, while the length
        // must come from the trimmed candidate.
        if (const auto url = webURL(candidate))
            found.append(Link{match.capturedStart(0), candidate.size(), *url});
    }
    return found;
}

QString attributed(const QString &text)
{
    QString out;
    qsizetype at = 0;
    for (const Link &link : links(text)) {
        out += escapedRun(text.mid(at, link.start - at));
        // The address sits inside a quoted attribute, so ampersands and quotes in it are escaped
        // too.
        const QString href = QString::fromUtf8(link.url.toEncoded()).toHtmlEscaped();
        out += QStringLiteral("<a href=\"") + href + QStringLiteral("\">")
               + escapedRun(text.mid(link.start, link.length)) + QStringLiteral("</a>");
        at = link.start + link.length;
    }
    out += escapedRun(text.mid(at));
    return out;
}

// Takes the first visible character of at most two words: "red blue green" gives "RB", and a name
// of white space gives "?".
QString initials(const QString &name)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QStringList pieces = name.split(blanks, Qt::SkipEmptyParts);
    QString out;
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
    // The limit is 300,000 ms, five minutes. Exactly five minutes stays in the run, and so does a
    // message dated before the previous one, since the difference is negative.
    return previous->at.msecsTo(at) > 300'000;
}

}
