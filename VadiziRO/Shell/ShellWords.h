#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The menu bar and the tray panel. Their fixed words; "%1" marks where a view puts a name or count.
// Each word is a property of its own, so the tools that check the views know them.
class ShellWords : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString actualSize READ actualSize CONSTANT)
    Q_PROPERTY(QString biggerText READ biggerText CONSTANT)
    Q_PROPERTY(QString edit READ edit CONSTANT)
    Q_PROPERTY(QString go READ go CONSTANT)
    Q_PROPERTY(QString loadingPanel READ loadingPanel CONSTANT)
    Q_PROPERTY(QString menuBar READ menuBar CONSTANT)
    Q_PROPERTY(QString openVezaru READ openVezaru CONSTANT)
    Q_PROPERTY(QString openVezaruToSignIn READ openVezaruToSignIn CONSTANT)
    Q_PROPERTY(QString quitVezaru READ quitVezaru CONSTANT)
    Q_PROPERTY(QString redo READ redo CONSTANT)
    Q_PROPERTY(QString refresh READ refresh CONSTANT)
    Q_PROPERTY(QString settings READ settings CONSTANT)
    Q_PROPERTY(QString settingsMenu READ settingsMenu CONSTANT)
    Q_PROPERTY(QString smallerText READ smallerText CONSTANT)
    Q_PROPERTY(QString tryAgain READ tryAgain CONSTANT)
    Q_PROPERTY(QString undo READ undo CONSTANT)
    Q_PROPERTY(QString vezaru READ vezaru CONSTANT)
    Q_PROPERTY(QString view READ view CONSTANT)

public:
    using QObject::QObject;

    static QString actualSize() { return QStringLiteral("Actual Size"); }
    static QString biggerText() { return QStringLiteral("Bigger Text"); }
    static QString edit() { return QStringLiteral("Edit"); }
    static QString go() { return QStringLiteral("Go"); }
    static QString loadingPanel() { return QStringLiteral("Loading your approvals and next step"); }
    static QString menuBar() { return QStringLiteral("Menu bar"); }
    static QString openVezaru() { return QStringLiteral("Open Vezaru"); }
    static QString openVezaruToSignIn() { return QStringLiteral("Open Vezaru to sign in"); }
    static QString quitVezaru() { return QStringLiteral("Quit Vezaru"); }
    static QString redo() { return QStringLiteral("Redo"); }
    static QString refresh() { return QStringLiteral("Refresh"); }
    static QString settings() { return QStringLiteral("Settings"); }
    static QString settingsMenu() { return QStringLiteral("Settings…"); }
    static QString smallerText() { return QStringLiteral("Smaller Text"); }
    static QString tryAgain() { return QStringLiteral("Try again"); }
    static QString undo() { return QStringLiteral("Undo"); }
    static QString vezaru() { return QStringLiteral("Vezaru"); }
    static QString view() { return QStringLiteral("View"); }
};
