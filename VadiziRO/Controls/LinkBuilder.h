#pragma once
#include "base/UrlOpener.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Outside text with links: the text is escaped first, then only http, https
// and mailto addresses become links. Opening goes through here too, so a link
// of any other scheme never opens.
class LinkBuilder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Styled text (for Text.StyledText) of plain text: escaped, line breaks
    // kept, http/https/mailto addresses linked.
    Q_INVOKABLE static QString styled(const QString &plain);
    // Whether a link may open: http or https with a host, or mailto with an address.
    static bool allowed(const QUrl &url);
    // Opens an allowed link with the opener; false for any other.
    Q_INVOKABLE bool open(const QString &link) const;

    // Tests replace the opener so that no browser starts.
    static void setOpener(UrlOpener opener);
};
