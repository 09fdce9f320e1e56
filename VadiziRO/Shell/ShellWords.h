/*
 * Gives QML fixed English texts as constant properties of one singleton, with a static getter
 * behind each. A word needs both parts under the same name: the Q_PROPERTY line lets a view bind
 * to it, and the getter supplies the text. CONSTANT means there is no change signal, so a getter
 * must return the same text for the whole run. The getters touch no instance state, so C++ can
 * call them without an object.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The window shell's fixed words: the menu bar, the tray panel, the sidebars,
// the toolbar, the toast and the lock screen; "%1" marks where a view puts a name or count.
// Each word is a property of its own, so the tools that check the views know them.
class ShellWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString account READ account CONSTANT)
    Q_PROPERTY(QString actualSize READ actualSize CONSTANT)
    Q_PROPERTY(QString biggerText READ biggerText CONSTANT)
    Q_PROPERTY(QString edit READ edit CONSTANT)
    Q_PROPERTY(QString go READ go CONSTANT)
    Q_PROPERTY(QString home READ home CONSTANT)
    Q_PROPERTY(QString loadingLayout READ loadingLayout CONSTANT)
    Q_PROPERTY(QString loadingPanel READ loadingPanel CONSTANT)
    Q_PROPERTY(QString lockedLine READ lockedLine CONSTANT)
    Q_PROPERTY(QString lockedTitle READ lockedTitle CONSTANT)
    Q_PROPERTY(QString menuBar READ menuBar CONSTANT)
    Q_PROPERTY(QString openVezaru READ openVezaru CONSTANT)
    Q_PROPERTY(QString openVezaruToSignIn READ openVezaruToSignIn CONSTANT)
    Q_PROPERTY(QString passwordField READ passwordField CONSTANT)
    Q_PROPERTY(QString quitVezaru READ quitVezaru CONSTANT)
    Q_PROPERTY(QString redo READ redo CONSTANT)
    Q_PROPERTY(QString refresh READ refresh CONSTANT)
    Q_PROPERTY(QString settings READ settings CONSTANT)
    Q_PROPERTY(QString signOut READ signOut CONSTANT)
    Q_PROPERTY(QString settingsMenu READ settingsMenu CONSTANT)
    Q_PROPERTY(QString sidebar READ sidebar CONSTANT)
    Q_PROPERTY(QString smallerText READ smallerText CONSTANT)
    Q_PROPERTY(QString tabBar READ tabBar CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString undo READ undo CONSTANT)
    Q_PROPERTY(QString undoHint READ undoHint CONSTANT)
    Q_PROPERTY(QString undoTip READ undoTip CONSTANT)
    Q_PROPERTY(QString unlock READ unlock CONSTANT)
    Q_PROPERTY(QString unlockAsk READ unlockAsk CONSTANT)
    Q_PROPERTY(QString unlockWith READ unlockWith CONSTANT)
    Q_PROPERTY(QString vezaru READ vezaru CONSTANT)
    Q_PROPERTY(QString view READ view CONSTANT)
    Q_PROPERTY(QString wins READ wins CONSTANT)
    Q_PROPERTY(QString yourGoals READ yourGoals CONSTANT)

public:
    using QObject::QObject;

    // QStringLiteral builds the string data at compile time, so a call copies no characters and
    // returning by value is cheap.
    static QString account() { return QStringLiteral("Account"); }
    static QString actualSize() { return QStringLiteral("Actual Size"); }
    static QString biggerText() { return QStringLiteral("Bigger Text"); }
    static QString edit() { return QStringLiteral("Edit"); }
    static QString go() { return QStringLiteral("Go"); }
    static QString home() { return QStringLiteral("Home"); }
    static QString loadingLayout() { return QStringLiteral("Loading your home"); }
    static QString loadingPanel() { return QStringLiteral("Loading your approvals and next step"); }
    static QString lockedLine() { return QStringLiteral("Only you can open your Zurur iv Adoze."); }
    static QString lockedTitle() { return QStringLiteral("Vezaru is locked"); }
    static QString menuBar() { return QStringLiteral("Menu bar"); }
    static QString openVezaru() { return QStringLiteral("Open Vezaru"); }
    static QString openVezaruToSignIn() { return QStringLiteral("Open Vezaru to sign in"); }
    static QString passwordField() { return QStringLiteral("Password"); }
    static QString quitVezaru() { return QStringLiteral("Quit Vezaru"); }
    static QString redo() { return QStringLiteral("Redo"); }
    static QString refresh() { return QStringLiteral("Refresh"); }
    static QString settings() { return QStringLiteral("Settings"); }
    static QString signOut() { return QStringLiteral("Sign out"); }
    // The ellipsis is the single character U+2026, not three dots, so the source has to be read as
    // UTF-8. The plain "Settings" is a separate word, and a search for one text does not match the
    // other exactly.
    static QString settingsMenu() { return QStringLiteral("Settings…"); }
    static QString sidebar() { return QStringLiteral("Sidebar"); }
    static QString smallerText() { return QStringLiteral("Smaller Text"); }
    // The text differs from the property's name: a view that asks for tabBar gets "Tabs".
    static QString tabBar() { return QStringLiteral("Tabs"); }
    static QString tryAgain() { return QStringLiteral("Try again"); }
    static QString undo() { return QStringLiteral("Undo"); }
    static QString undoHint() { return QStringLiteral("Puts it back the way it was"); }
    // The key is written into the text, so a change of the undo shortcut has to be made here as
    // well.
    static QString undoTip() { return QStringLiteral("Undo (Ctrl+Z)"); }
    static QString unlock() { return QStringLiteral("Unlock"); }
    // The %1 takes a verb phrase that follows "wants to": with "open your goals" the line reads
    // "Vezaru wants to open your goals." The full stop is already here, so the phrase must not
    // bring its own.
    static QString unlockAsk() { return QStringLiteral("Vezaru wants to %1."); }
    // The %1 takes whatever should stand after "with": "a password" gives "Unlock with a
    // password".
    static QString unlockWith() { return QStringLiteral("Unlock with %1"); }
    static QString vezaru() { return QStringLiteral("Vezaru"); }
    static QString view() { return QStringLiteral("View"); }
    static QString wins() { return QStringLiteral("Wins"); }
    static QString yourGoals() { return QStringLiteral("Your goals"); }
};
