#pragma once
#include <QList>
#include <QString>
#include <QUrl>

// Finds web links in free text (a chat message, a calendar location):
// "http://" and "https://" links with a host, and bare "www." hosts, with
// trailing punctuation left out. Nothing else (mail addresses, other schemes)
// is a link.
namespace LinkFinder {

struct Match
{
    qsizetype start = 0; // in the text searched (UTF-16 units)
    qsizetype length = 0;
    QUrl url; // a bare "www." host gets the http scheme

    bool operator==(const Match &) const = default;
};

// The links in the order they occur.
QList<Match> find(const QString &text);

} // namespace LinkFinder
