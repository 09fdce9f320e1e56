/*
 * Gives QML views the fixed English texts of a conversation screen through one singleton that
 * holds no state. A binding on a property reaches the static getter of the same name, which
 * returns a literal; C++ code can call that getter without an instance. The properties are
 * CONSTANT, so bindings are not told of any change and a text has to stay the same for the whole
 * run. A new word needs both parts, the Q_PROPERTY and its getter, because READ names the
 * function.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The conversation screen's fixed words; "%1" and "%2" mark where a view puts
// a name, a summary or a count.
// Each word is a property of its own, so the tools that check the views know them.
class TalkWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString attachPhotoOrFile READ attachPhotoOrFile CONSTANT)
    Q_PROPERTY(QString attachedNamed READ attachedNamed CONSTANT)
    Q_PROPERTY(QString collapsed READ collapsed CONSTANT)
    Q_PROPERTY(QString conversation READ conversation CONSTANT)
    Q_PROPERTY(QString copy READ copy CONSTANT)
    Q_PROPERTY(QString dropToAttach READ dropToAttach CONSTANT)
    Q_PROPERTY(QString earlier READ earlier CONSTANT)
    Q_PROPERTY(QString expanded READ expanded CONSTANT)
    Q_PROPERTY(QString files READ files CONSTANT)
    Q_PROPERTY(QString fourFilesMost READ fourFilesMost CONSTANT)
    Q_PROPERTY(QString hideEarlier READ hideEarlier CONSTANT)
    Q_PROPERTY(QString open READ open CONSTANT)
    Q_PROPERTY(QString openNamed READ openNamed CONSTANT)
    Q_PROPERTY(QString percent READ percent CONSTANT)
    Q_PROPERTY(QString photos READ photos CONSTANT)
    Q_PROPERTY(QString preparing READ preparing CONSTANT)
    Q_PROPERTY(QString remove READ remove CONSTANT)
    Q_PROPERTY(QString removeChipNamed READ removeChipNamed CONSTANT)
    Q_PROPERTY(QString removeMessageNamed READ removeMessageNamed CONSTANT)
    Q_PROPERTY(QString save READ save CONSTANT)
    Q_PROPERTY(QString sendsAsAnswer READ sendsAsAnswer CONSTANT)
    Q_PROPERTY(QString sending READ sending CONSTANT)
    Q_PROPERTY(QString sendingFiles READ sendingFiles CONSTANT)
    Q_PROPERTY(QString sent READ sent CONSTANT)
    Q_PROPERTY(QString showInFolder READ showInFolder CONSTANT)
    Q_PROPERTY(QString stop READ stop CONSTANT)
    Q_PROPERTY(QString stopTheRequest READ stopTheRequest CONSTANT)
    Q_PROPERTY(QString stopping READ stopping CONSTANT)
    Q_PROPERTY(QString stoppingTheRequest READ stoppingTheRequest CONSTANT)
    Q_PROPERTY(QString stillWritingNamed READ stillWritingNamed CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString tryAgainNamed READ tryAgainNamed CONSTANT)
    Q_PROPERTY(QString workingOnReplyNamed READ workingOnReplyNamed CONSTANT)
    Q_PROPERTY(QString you READ you CONSTANT)

public:
    using QObject::QObject;

    // QStringLiteral lays the string data out at compile time, so a getter that many bindings read
    // allocates nothing on the heap.
    static QString attachPhotoOrFile() { return QStringLiteral("Attach a photo or file"); }
    // Comes back with "%1" still in it, and the caller fills it: with "plan.pdf" it becomes
    // "Attached: plan.pdf". Left unfilled, the marker itself would be shown.
    static QString attachedNamed() { return QStringLiteral("Attached: %1"); }
    static QString collapsed() { return QStringLiteral("Collapsed"); }
    static QString conversation() { return QStringLiteral("Conversation"); }
    static QString copy() { return QStringLiteral("Copy"); }
    static QString dropToAttach() { return QStringLiteral("Drop to attach"); }
    static QString earlier() { return QStringLiteral("Earlier"); }
    static QString expanded() { return QStringLiteral("Expanded"); }
    static QString files() { return QStringLiteral("Files"); }
    // Only states the limit; nothing in this class counts files. If the number allowed changes,
    // this text and the property's name have to change with it.
    static QString fourFilesMost() { return QStringLiteral("Four files is the most one message can carry."); }
    static QString hideEarlier() { return QStringLiteral("Hide earlier"); }
    static QString open() { return QStringLiteral("Open"); }
    static QString openNamed() { return QStringLiteral("Open %1"); }
    // Takes the bare number, so 40 gives "40 percent"; a caller that passes "40%" would say it
    // twice.
    static QString percent() { return QStringLiteral("%1 percent"); }
    static QString photos() { return QStringLiteral("Photos"); }
    // Ends in three full stops, not the single ellipsis character, as stopping() does; code that
    // compares the text must use the same characters.
    static QString preparing() { return QStringLiteral("Preparing..."); }
    static QString remove() { return QStringLiteral("Remove"); }
    static QString removeChipNamed() { return QStringLiteral("Remove %1"); }
    // The colon sets this apart from removeChipNamed(): "plan.pdf" gives "Remove plan.pdf" there
    // and "Remove: plan.pdf" here. The two are not interchangeable where the exact text matters.
    static QString removeMessageNamed() { return QStringLiteral("Remove: %1"); }
    static QString save() { return QStringLiteral("Save"); }
    static QString sendsAsAnswer() { return QStringLiteral("Sends this as your answer"); }
    static QString sending() { return QStringLiteral("Sending"); }
    static QString sendingFiles() { return QStringLiteral("Sending files"); }
    static QString sent() { return QStringLiteral("Sent"); }
    static QString showInFolder() { return QStringLiteral("Show in folder"); }
    static QString stop() { return QStringLiteral("Stop"); }
    // The long form of stop(), as stoppingTheRequest() is of stopping(). A change of wording in
    // one form should be carried to the other.
    static QString stopTheRequest() { return QStringLiteral("Stop the current request"); }
    static QString stopping() { return QStringLiteral("Stopping..."); }
    static QString stoppingTheRequest() { return QStringLiteral("Stopping the current request"); }
    // The marker comes first, so the inserted text opens the sentence and should be capitalised as
    // a sentence start is.
    static QString stillWritingNamed() { return QStringLiteral("%1 is still writing this reply"); }
    static QString tryAgain() { return QStringLiteral("Try again"); }
    static QString tryAgainNamed() { return QStringLiteral("Try again: %1"); }
    static QString workingOnReplyNamed() { return QStringLiteral("%1 is working on a reply"); }
    static QString you() { return QStringLiteral("You"); }
};
