#pragma once
#include "base/LinkFinder.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

// Text helpers of the group chat and the people list: web links in a message,
// the message as markup with only those links live, a person's initials, and
// whether a message starts a new run of one author's messages.
namespace GroupText {

using Link = LinkFinder::Match;

// Web links (http and https with a host) in the order they occur, as
// LinkFinder finds them. Everything else stays text.
QList<Link> links(const QString &text);

// The whole text escaped for rich-text display, with an anchor on each web
// link and line breaks kept. Nothing else in the text can become markup.
QString attributed(const QString &text);
// The whole text escaped for rich-text display, line breaks kept, no links.
QString escaped(const QString &text);

// At most two upper-cased initials, or "?".
QString initials(const QString &name);

struct Author
{
    QString author;
    QDateTime at;
};
// True when there is no previous message, the author changed, or more than
// 300 seconds passed since the previous message.
bool startsRun(const std::optional<Author> &previous, const QString &author, const QDateTime &at);

} // namespace GroupText
