#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

#include <utility>

// One stretch of styled chat text. `link` is set only for http, https and
// mailto addresses; every other scheme is shown as plain words.
struct ChatRun
{
    QString text;
    bool strong = false;
    bool emphasis = false;
    bool code = false;
    bool strike = false;
    QString link;

    bool sameStyle(const ChatRun &other) const
    {
        return strong == other.strong && emphasis == other.emphasis && code == other.code && strike == other.strike
            && link == other.link;
    }
    bool operator==(const ChatRun &) const = default;
};

// Styled text as runs; the views render each run as plain text with its style.
struct ChatText
{
    QList<ChatRun> runs;

    QString plain() const;
    // User-perceived characters.
    qsizetype length() const;
    // [{text, strong, emphasis, code, strike, link}] for the views.
    QVariantList toVariantList() const;
    bool operator==(const ChatText &) const = default;
};

// The assistant's light Markdown: inline marks only (emphasis, strong, code,
// strike-through, links); headings, list markers and line breaks stay as typed.
// Never fails: marks that do not pair stay as written.
namespace ChatMarkdown {
ChatText attributed(const QString &text);
// The words without the marks.
QString plain(const QString &text);
// Shortened to `limit` characters at a word boundary, "..." added; true when shortened.
std::pair<ChatText, bool> truncated(const ChatText &text, int limit);
// Whether a link address may be opened: http, https and mailto only.
bool isOpenableLink(const QString &address);
} // namespace ChatMarkdown
