/*
 * Turns inline Markdown into a flat list of styled runs, and shortens such a list to a length.
 * attributed() runs a Parser, which works in two passes: run() scans from left to right and
 * collects tokens, then pairEmphasis() matches the delimiter tokens and raises the style counters
 * of what lies between them. Delimiters left over turn back into text, so none remain when run()
 * returns. attributed() then reduces the counters to flags and joins neighbours of the same style.
 * A link's label goes through a Parser of its own before its tokens join the outer list.
 */
#include "conversation/ChatMarkdown.h"

#include "base/Graphemes.h"

#include <QRegularExpression>
#include <QUrl>
#include <QVariantMap>

// A small inline Markdown reader: code spans, links, autolinks, backslash
// escapes and the emphasis delimiters "*", "_" and "~~", paired the way
// CommonMark pairs them. Block syntax is not read, so "# x" and "- x" stay.

namespace {

// A stretch of text with its style, or a run of delimiters still to be paired. The styles are
// counters because pairs can nest; attributed() only asks whether they are above zero.
struct Token
{
    QString text;
    bool code = false;
    QString link;
    int strong = 0;
    int emphasis = 0;
    int strike = 0;
    // Delimiter runs only.
    QChar delimiter;
    // `count` is what pairing has not yet used up; `original` keeps the length as written, which
    // the rule of three in pairEmphasis needs.
    int count = 0;
    int original = 0;
    bool canOpen = false;
    bool canClose = false;
    bool active = false;

    // A null delimiter means text, so clearing the field is what turns a leftover run into text.
    bool isDelimiter() const { return !delimiter.isNull(); }
};

bool isAsciiPunctuation(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96) || (u >= 123 && u <= 126);
}

bool isPunctuation(QChar c)
{
    return isAsciiPunctuation(c) || c.isPunct() || c.isSymbol();
}

class Parser
{
public:
    explicit Parser(QStringView text) : m_text(text) { }

    QList<Token> run()
    {
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at];
            if (c == u'\\') {
                escape();
            } else if (c == u'`') {
                codeSpan();
            } else if (c == u'*' || c == u'_' || c == u'~') {
                delimiterRun(c);
            } else if (!(c == u'<' && autolink()) && !(c == u'[' && link())) {
                // autolink() and link() move m_at only when they succeed, so after a failure the
                // bracket is plain text and scanning goes on right behind it.
                literal(QString(c));
                ++m_at;
            }
        }
        flush();
        pairEmphasis();
        return m_tokens;
    }

private:
    void literal(const QString &text) { m_pending += text; }

    // Must run before any other token is appended, or the text gathered so far would come out
    // after it.
    void flush()
    {
        if (m_pending.isEmpty())
            return;
        Token token;
        token.text = m_pending;
        m_tokens.append(token);
        m_pending.clear();
    }

    void escape()
    {
        // The escaped character goes straight to the pending text, so it can never open or close
        // anything. Before a letter or a space the backslash stays visible.
        if (m_at + 1 < m_text.size() && isAsciiPunctuation(m_text[m_at + 1])) {
            literal(QString(m_text[m_at + 1]));
            m_at += 2;
        } else {
            literal(QStringLiteral("\\"));
            ++m_at;
        }
    }

    qsizetype runLength(qsizetype from, QChar c) const
    {
        qsizetype end = from;
        while (end < m_text.size() && m_text[end] == c)
            ++end;
        return end - from;
    }

    void codeSpan()
    {
        const qsizetype open = runLength(m_at, u'`');
        qsizetype search = m_at + open;
        while (search < m_text.size()) {
            const qsizetype next = m_text.indexOf(u'`', search);
            if (next < 0)
                break;
            // Only a run of exactly the opening length closes the span: in "``a`b``" the single
            // backtick is skipped and the content is "a`b".
            const qsizetype close = runLength(next, u'`');
            if (close == open) {
                QString content = m_text.mid(m_at + open, next - m_at - open).toString();
                // One space on each side is dropped, which lets a span begin or end with a
                // backtick. Content of spaces alone is kept as it is.
                if (content.size() >= 2 && content.startsWith(u' ') && content.endsWith(u' ')
                    && !content.trimmed().isEmpty())
                    content = content.mid(1, content.size() - 2);
                flush();
                Token token;
                token.text = content;
                token.code = true;
                m_tokens.append(token);
                m_at = next + close;
                return;
            }
            search = next + close;
        }
        // With no closing run the whole opening run becomes text, so a shorter part of it is not
        // tried as an opener.
        literal(m_text.mid(m_at, open).toString());
        m_at += open;
    }

    bool autolink()
    {
        static const QRegularExpression uri(QStringLiteral("^<([A-Za-z][A-Za-z0-9+.-]{1,31}:[^\\s<>]*)>"));
        static const QRegularExpression mail(
            QStringLiteral("^<([A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?"
                           "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*)>"));
        const QString rest = m_text.mid(m_at).toString();
        QString shown;
        QString address;
        if (const auto m = uri.match(rest); m.hasMatch()) {
            shown = address = m.captured(1);
        } else if (const auto e = mail.match(rest); e.hasMatch()) {
            shown = e.captured(1);
            address = QStringLiteral("mailto:") + shown;
        } else {
            return false;
        }
        flush();
        Token token;
        token.text = shown;
        // A refused address still loses its angle brackets and shows as plain text.
        if (ChatMarkdown::isOpenableLink(address))
            token.link = address;
        m_tokens.append(token);
        // Counts the shown text plus its two brackets; `address` may be longer by "mailto:", which
        // is not in the source.
        m_at += shown.size() + 2;
        return true;
    }

    // "[label](destination)" or "[label](destination "title")".
    bool link()
    {
        // Finds the bracket that closes this one, so "[a [b] c](u)" takes "a [b] c" as its label.
        // Escaped brackets do not count.
        qsizetype depth = 0;
        qsizetype close = -1;
        for (qsizetype i = m_at; i < m_text.size(); ++i) {
            const QChar c = m_text[i];
            if (c == u'\\') {
                ++i;
            } else if (c == u'[') {
                ++depth;
            } else if (c == u']' && --depth == 0) {
                close = i;
                break;
            }
        }
        if (close < 0 || close + 1 >= m_text.size() || m_text[close + 1] != u'(')
            return false;
        qsizetype i = close + 2;
        const auto skipSpace = [&] {
            while (i < m_text.size() && (m_text[i] == u' ' || m_text[i] == u'\t' || m_text[i] == u'\n'))
                ++i;
        };
        skipSpace();
        QString destination;
        if (i < m_text.size() && m_text[i] == u'<') {
            const qsizetype end = m_text.indexOf(u'>', i + 1);
            if (end < 0 || m_text.mid(i + 1, end - i - 1).contains(u'\n'))
                return false;
            destination = m_text.mid(i + 1, end - i - 1).toString();
            i = end + 1;
        } else {
            // Balanced parentheses belong to the destination: in "(a(b))" the first ")" brings the
            // count back to 0 and is kept, the second finds it at 0 and ends the link. A count
            // still above 0 means one was never closed.
            int parens = 0;
            while (i < m_text.size()) {
                const QChar c = m_text[i];
                if (c.isSpace() || c.unicode() < 32)
                    break;
                if (c == u'\\' && i + 1 < m_text.size() && isAsciiPunctuation(m_text[i + 1])) {
                    destination += m_text[i + 1];
                    i += 2;
                    continue;
                }
                if (c == u'(')
                    ++parens;
                if (c == u')' && parens-- == 0)
                    break;
                destination += c;
                ++i;
            }
            if (parens > 0)
                return false;
        }
        skipSpace();
        // A title is read past and dropped.
        if (i < m_text.size() && (m_text[i] == u'"' || m_text[i] == u'\'' || m_text[i] == u'(')) {
            const QChar end = m_text[i] == u'(' ? QChar(u')') : m_text[i];
            const qsizetype stop = m_text.indexOf(end, i + 1);
            if (stop < 0)
                return false;
            i = stop + 1;
            skipSpace();
        }
        // Up to this check nothing has been flushed or appended, so returning false leaves the
        // parser as it was.
        if (i >= m_text.size() || m_text[i] != u')')
            return false;

        flush();
        // Emphasis in the label is settled here on its own, so a star inside cannot pair with one
        // outside. Emphasis around the whole link still reaches these tokens, as they lie between
        // its delimiters in the outer list.
        QList<Token> inner = Parser(m_text.mid(m_at + 1, close - m_at - 1)).run();
        // Links of other schemes ("file:", the app's own, anything made up)
        // keep their words and lose the link.
        const bool openable = ChatMarkdown::isOpenableLink(destination);
        for (Token &token : inner) {
            if (token.isDelimiter()) {
                token.text = QString(token.count, token.delimiter);
                token.delimiter = QChar();
            }
            if (openable)
                token.link = destination;
        }
        m_tokens.append(inner);
        m_at = i + 1;
        return true;
    }

    void delimiterRun(QChar c)
    {
        const qsizetype length = runLength(m_at, c);
        // The start and end of the text count as spaces.
        const QChar before = m_at > 0 ? m_text[m_at - 1] : QChar(u' ');
        const QChar after = m_at + length < m_text.size() ? m_text[m_at + length] : QChar(u' ');
        const bool beforeSpace = before.isSpace();
        const bool afterSpace = after.isSpace();
        const bool beforePunct = isPunctuation(before);
        const bool afterPunct = isPunctuation(after);
        // A run can open when it leans on the text after it and close when it leans on the text
        // before it. In "2 * 3" the star has spaces on both sides, does neither and stays text.
        const bool left = !afterSpace && (!afterPunct || beforeSpace || beforePunct);
        const bool right = !beforeSpace && (!beforePunct || afterSpace || afterPunct);
        if (c == u'~' && length > 2) {
            literal(QString(length, c));
            m_at += length;
            return;
        }
        flush();
        Token token;
        token.delimiter = c;
        token.count = token.original = int(length);
        // Underscores are stricter so that names survive: in "snake_case_name" each one touches
        // letters on both sides and can neither open nor close.
        if (c == u'_') {
            token.canOpen = left && (!right || beforePunct);
            token.canClose = right && (!left || afterPunct);
        } else {
            token.canOpen = left;
            token.canClose = right;
        }
        token.active = token.canOpen || token.canClose;
        m_tokens.append(token);
        m_at += length;
    }

    // Takes closers from left to right and looks back from each for the nearest opener that fits.
    // The pointer and references into m_tokens stay valid because this pass never adds or removes
    // a token.
    void pairEmphasis()
    {
        for (qsizetype closer = 0; closer < m_tokens.size(); ++closer) {
            Token *c = &m_tokens[closer];
            if (!c->isDelimiter() || !c->active || !c->canClose)
                continue;
            while (c->count > 0) {
                qsizetype opener = -1;
                for (qsizetype o = closer - 1; o >= 0; --o) {
                    const Token &t = m_tokens[o];
                    if (!t.isDelimiter() || !t.active || !t.canOpen || t.count == 0 || t.delimiter != c->delimiter)
                        continue;
                    if (c->delimiter == u'~') {
                        // Tildes pair only with a run of the same length, and are then used up
                        // whole.
                        if (t.count != c->count)
                            continue;
                    } else if ((t.canClose || c->canOpen) && (t.original + c->original) % 3 == 0
                               && !(t.original % 3 == 0 && c->original % 3 == 0)) {
                        // CommonMark's rule of three: in "*foo**bar*" the inner "**" could open or
                        // close, and 1 + 2 is a multiple of 3, so it pairs with neither star. The
                        // outer stars pair and "foo**bar" is emphasised.
                        continue;
                    }
                    opener = o;
                    break;
                }
                if (opener < 0) {
                    // A run that can also open stays active for a later closer.
                    if (!c->canOpen)
                        c->active = false;
                    break;
                }
                Token &o = m_tokens[opener];
                // "***a***" takes two turns of the loop: first two stars from each side for
                // strong, then the remaining one for emphasis.
                int use;
                if (c->delimiter == u'~')
                    use = c->count;
                else
                    use = (o.count >= 2 && c->count >= 2) ? 2 : 1;
                for (qsizetype k = opener + 1; k < closer; ++k) {
                    Token &inside = m_tokens[k];
                    if (c->delimiter == u'~')
                        ++inside.strike;
                    else if (use == 2)
                        ++inside.strong;
                    else
                        ++inside.emphasis;
                    if (inside.isDelimiter())
                        inside.active = false; // left unpaired inside: plain text
                }
                // An opener with characters left stays active: in "***a* b**" one star closes
                // after "a" and the other two after "b".
                o.count -= use;
                c->count -= use;
                if (o.count == 0)
                    o.active = false;
            }
        }
        for (Token &token : m_tokens) {
            if (token.isDelimiter()) {
                // Unused characters reappear, as in "**a*", which keeps one star before the
                // emphasised "a". A run used up entirely gives an empty text, which attributed()
                // skips.
                token.text = QString(token.count, token.delimiter);
                token.delimiter = QChar();
            }
        }
    }

    QStringView m_text;
    qsizetype m_at = 0;
    QString m_pending;
    QList<Token> m_tokens;
};

bool breaksBefore(QChar c)
{
    return c.isSpace() || c == u',' || c == u';' || c == u':';
}

} // namespace

QString ChatText::plain() const
{
    QString text;
    for (const ChatRun &run : runs)
        text += run.text;
    return text;
}

qsizetype ChatText::length() const
{
    // Counted in the same unit as the limit of truncated().
    return Graphemes::count(plain());
}

QVariantList ChatText::toVariantList() const
{
    QVariantList list;
    for (const ChatRun &run : runs)
        list.append(QVariantMap{{QStringLiteral("text"), run.text},
                                {QStringLiteral("strong"), run.strong},
                                {QStringLiteral("emphasis"), run.emphasis},
                                {QStringLiteral("code"), run.code},
                                {QStringLiteral("strike"), run.strike},
                                {QStringLiteral("link"), run.link}});
    return list;
}

namespace ChatMarkdown {

bool isOpenableLink(const QString &address)
{
    // Strict mode refuses malformed addresses instead of repairing them. A web address also needs
    // a host and a mail address something after "mailto:".
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        return !url.host().isEmpty();
    if (scheme == u"mailto")
        return !url.path().isEmpty();
    return false;
}

ChatText attributed(const QString &text)
{
    ChatText result;
    for (const Token &token : Parser(text).run()) {
        if (token.text.isEmpty())
            continue;
        ChatRun run;
        run.text = token.text;
        run.strong = token.strong > 0;
        run.emphasis = token.emphasis > 0;
        run.strike = token.strike > 0;
        run.code = token.code;
        run.link = token.link;
        // Rejoins text that scanning split: "2 * 3" arrives as three tokens and leaves as one run.
        if (!result.runs.isEmpty() && result.runs.last().sameStyle(run))
            result.runs.last().text += run.text;
        else
            result.runs.append(run);
    }
    return result;
}

QString plain(const QString &text)
{
    return attributed(text).plain();
}

std::pair<ChatText, bool> truncated(const ChatText &text, int limit)
{
    const QString whole = text.plain();
    // A limit of zero or less means no limit.
    if (limit <= 0 || Graphemes::count(whole) <= limit)
        return {text, false};

    // The offset after the first `limit` characters as the person sees them.
    const qsizetype cut = Graphemes::left(whole, limit).size();
    // Goes back to the last space before the cut, then over separators: "Hello, big world" with
    // limit 8 is cut to "Hello, b", then to "Hello," and ends as "Hello...". With no space to go
    // back to, the word itself is cut.
    qsizetype end = cut;
    for (qsizetype i = cut - 1; i >= 0; --i) {
        if (whole[i].isSpace()) {
            end = i;
            break;
        }
    }
    while (end > 0 && breaksBefore(whole[end - 1]))
        --end;

    ChatText out;
    qsizetype at = 0;
    for (const ChatRun &run : text.runs) {
        if (at >= end)
            break;
        ChatRun piece = run;
        // `end` is an offset into the joined text and `at` the start of this run in it, so only
        // the last run kept is shortened.
        piece.text = run.text.left(end - at);
        at += run.text.size();
        out.runs.append(piece);
    }
    // A run of its own, so it takes no style or link from the text before it. Its three dots come
    // on top of the limit.
    ChatRun ellipsis;
    ellipsis.text = QStringLiteral("...");
    out.runs.append(ellipsis);
    return {out, true};
}

} // namespace ChatMarkdown
