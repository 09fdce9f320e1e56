#pragma once
#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// Chat text for the bubbles: the core's light Markdown as styled text in
// which every character of the message is escaped and only http, https and
// mailto addresses become links (opened through LinkBuilder). Never HTML
// from the message itself.
class ChatStyle : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Styled text (for a LinkText) of a chat message.
    Q_INVOKABLE static QString styled(const QString &text);
    // The same as rich text for a selectable text item: white space kept as
    // typed and links drawn in `linkColour`.
    Q_INVOKABLE static QString rich(const QString &text, const QColor &linkColour);
    // Puts selected words on the clipboard as plain text.
    Q_INVOKABLE static void copy(const QString &selected);
    // The words without the marks, as assistive technologies read them.
    Q_INVOKABLE static QString plain(const QString &text);
    // "You: words, 3:07 PM": the one label a bubble is read by; without
    // words, the speaker and the time alone.
    Q_INVOKABLE static QString spoken(const QString &speaker, const QString &text, const QString &time);
    // The links of a message that open, in the order they stand, each once:
    // {link, name}, the name as a person reads it (a mail address without
    // its scheme). For the keyboard, which cannot click them.
    Q_INVOKABLE static QVariantList links(const QString &text);
    // Whether the text begins in a right-to-left script.
    Q_INVOKABLE static bool rightToLeft(const QString &text);
};
