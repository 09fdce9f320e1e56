/*
 * Serves the fixed texts of the draft views to QML as constant properties, each backed by a static
 * getter of the same name. Because the getters are static, C++ can read a word without the
 * singleton instance. The properties have no change signal, so a binding reads its word once and a
 * text must stay the same while the program runs. The texts are plain literals that do not pass
 * through Qt's translation calls.
 */
#pragma once
#include "app/drafts/DraftCard.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The approval card, its sheets and the draft editor. Their fixed words; "%1"
// marks where a view puts a title.
// Each word is a property of its own, so the tools that check the views know them.
class DraftsWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString afterwards READ afterwards CONSTANT)
    Q_PROPERTY(QString alreadyHandled READ alreadyHandled CONSTANT)
    Q_PROPERTY(QString allOfThem READ allOfThem CONSTANT)
    Q_PROPERTY(QString amount READ amount CONSTANT)
    Q_PROPERTY(QString askAboutIt READ askAboutIt CONSTANT)
    Q_PROPERTY(QString cancelDraft READ cancelDraft CONSTANT)
    Q_PROPERTY(QString cancelThisDraft READ cancelThisDraft CONSTANT)
    Q_PROPERTY(QString canceledWhy READ canceledWhy CONSTANT)
    Q_PROPERTY(QString canceledWhySpoken READ canceledWhySpoken CONSTANT)
    Q_PROPERTY(QString close READ close CONSTANT)
    Q_PROPERTY(QString collapsed READ collapsed CONSTANT)
    Q_PROPERTY(QString done READ done CONSTANT)
    Q_PROPERTY(QString edit READ edit CONSTANT)
    Q_PROPERTY(QString editTheDraft READ editTheDraft CONSTANT)
    Q_PROPERTY(QString expanded READ expanded CONSTANT)
    Q_PROPERTY(QString item READ item CONSTANT)
    Q_PROPERTY(QString keepIt READ keepIt CONSTANT)
    Q_PROPERTY(QString later READ later CONSTANT)
    Q_PROPERTY(QString laterHint READ laterHint CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(QString notWaitingAnyMore READ notWaitingAnyMore CONSTANT)
    Q_PROPERTY(QString price READ price CONSTANT)
    Q_PROPERTY(QString qty READ qty CONSTANT)
    Q_PROPERTY(QString rewrite READ rewrite CONSTANT)
    Q_PROPERTY(QString saveAndDecideLater READ saveAndDecideLater CONSTANT)
    Q_PROPERTY(QString saving READ saving CONSTANT)
    Q_PROPERTY(QString shapedByYourRule READ shapedByYourRule CONSTANT)
    Q_PROPERTY(QString showLess READ showLess CONSTANT)
    Q_PROPERTY(QString skip READ skip CONSTANT)
    Q_PROPERTY(QString stillSaysToday READ stillSaysToday CONSTANT)
    Q_PROPERTY(QString subject READ subject CONSTANT)
    Q_PROPERTY(QString total READ total CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString undo READ undo CONSTANT)
    Q_PROPERTY(QString undoShortcut READ undoShortcut CONSTANT)
    Q_PROPERTY(QString why READ why CONSTANT)

public:
    using QObject::QObject;

    // A new word needs both a Q_PROPERTY line and a getter here. The property's READ name must
    // match the getter, or the generated meta-object code does not compile.
    static QString afterwards() { return QStringLiteral("Afterwards"); }
    // Takes its text from DraftCard, unlike the other words, which are spelled out here. Change
    // the wording there, and both places stay the same.
    static QString alreadyHandled() { return DraftCard::alreadyText; }
    static QString allOfThem() { return QStringLiteral("That's all of them."); }
    static QString amount() { return QStringLiteral("Amount"); }
    static QString askAboutIt() { return QStringLiteral("Ask about it"); }
    static QString cancelDraft() { return QStringLiteral("Cancel draft"); }
    static QString cancelThisDraft() { return QStringLiteral("Cancel this draft? Nothing will be sent."); }
    // The same question as canceledWhySpoken without the title, so a change to the wording belongs
    // in both.
    static QString canceledWhy() { return QStringLiteral("Canceled. Why, so the next draft is better?"); }
    // The only word with a "%1" marker. The caller must fill it in, or the marker itself is
    // presented: the title "Invoice" gives "Canceled: Invoice. Why, so the next draft is better?".
    static QString canceledWhySpoken() { return QStringLiteral("Canceled: %1. Why, so the next draft is better?"); }
    static QString close() { return QStringLiteral("Close"); }
    static QString collapsed() { return QStringLiteral("Collapsed"); }
    static QString done() { return QStringLiteral("Done"); }
    static QString edit() { return QStringLiteral("Edit"); }
    static QString editTheDraft() { return QStringLiteral("Edit the draft"); }
    static QString expanded() { return QStringLiteral("Expanded"); }
    static QString item() { return QStringLiteral("Item"); }
    static QString keepIt() { return QStringLiteral("Keep it"); }
    static QString later() { return QStringLiteral("Later"); }
    // The three hours are plain text and not worked out from any setting, so this sentence has to
    // be edited by hand if the length of the delay changes.
    static QString laterHint()
    {
        return QStringLiteral("Hides this draft for about three hours. Nothing is sent or canceled.");
    }
    static QString message() { return QStringLiteral("Message"); }
    static QString notWaitingAnyMore() { return QStringLiteral("This draft is not waiting any more."); }
    static QString price() { return QStringLiteral("Price"); }
    static QString qty() { return QStringLiteral("Qty"); }
    static QString rewrite() { return QStringLiteral("Rewrite"); }
    static QString saveAndDecideLater() { return QStringLiteral("Save and decide later"); }
    static QString saving() { return QStringLiteral("Saving"); }
    static QString shapedByYourRule() { return QStringLiteral("Shaped by your rule"); }
    static QString showLess() { return QStringLiteral("Show less"); }
    static QString skip() { return QStringLiteral("Skip"); }
    static QString stillSaysToday()
    {
        // The escapes are the curly opening and closing quotation marks. Written this way, they do
        // not depend on the encoding the source is saved in.
        return QStringLiteral("It still says \u201Ctoday\u201D. Change that before it goes.");
    }
    static QString subject() { return QStringLiteral("Subject"); }
    static QString total() { return QStringLiteral("Total"); }
    static QString tryAgain() { return QStringLiteral("Try again"); }
    static QString undo() { return QStringLiteral("Undo"); }
    // Only names the keys. It binds nothing, so the text must follow the shortcut the views really
    // use.
    static QString undoShortcut() { return QStringLiteral("Undo (Ctrl+Z)"); }
    static QString why() { return QStringLiteral("Why"); }
};
