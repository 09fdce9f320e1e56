#pragma once
#include <QList>
#include <QString>
#include <QUrl>

// Finds web links in free text (a calendar location, a note): "http://" and
// "https://" links and bare "www." hosts, with trailing punctuation left out.
namespace LinkFinder {

struct Match {
    qsizetype start = 0;  // in the text searched
    qsizetype length = 0;
    QUrl url;             // a bare "www." host gets the http scheme
};

QList<Match> find(const QString &text);

} // namespace LinkFinder
