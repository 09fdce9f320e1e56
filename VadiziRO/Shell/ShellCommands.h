#pragma once
#include "Shell/GoMenuItem.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>

class AppModel;
class QQmlEngine;
class QJSEngine;

// What the menu bar and the tray panel do: every command that shows a place
// writes the model's navigation state, then opens the main window and brings
// it to the front, so the commands work while the window is closed or behind
// other windows. The views bind to these properties and call these operations.
class ShellCommands : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool canGo READ canGo NOTIFY changed)
    Q_PROPERTY(bool canRefresh READ canRefresh NOTIFY changed)
    Q_PROPERTY(bool homeLayout READ homeLayout NOTIFY changed)
    // The Go menu, in order. The home layout has "home", up to eight "goal"s,
    // a "group" each, "chief" and "wins"; the tab layout one "section" a tab
    // and the account, then the groups.
    Q_PROPERTY(QList<GoMenuItem> goItems READ goItems NOTIFY changed)

public:
    explicit ShellCommands(QObject *parent = nullptr);
    ShellCommands(AppModel *model, QObject *parent);

    bool canGo() const;
    bool canRefresh() const;
    bool homeLayout() const;
    QList<GoMenuItem> goItems() const;
    QString chiefTitle() const;

    // The menu's commands.
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void goHome();
    Q_INVOKABLE void goGoal(const QString &goalId);
    Q_INVOKABLE void goGroup(const QString &groupId);
    Q_INVOKABLE void goChief();
    Q_INVOKABLE void openWins();
    // "today", "goals", "talk" or "account".
    Q_INVOKABLE void goSection(const QString &section);
    // Runs a Go item by its kind and id.
    Q_INVOKABLE void go(const QString &kind, const QString &id);
    // The panel's: dismisses the panel, shows the section when signed in and
    // one is given, then opens the window.
    Q_INVOKABLE void openFromPanel(const QString &section = QString());
    Q_INVOKABLE void quit();
    // How a menu shows an item's shortcut (a key sequence text or a standard key).
    Q_INVOKABLE static QString shortcutText(const QVariant &shortcut);

    // Brings the main window up and to the front. The process sets it; the
    // default looks for the window named "mainWindow".
    static void setWindowOpener(std::function<void()> opener);
    static void openMainWindow();
    // The window named "mainWindow", or none: the parent dialogs centre over.
    Q_INVOKABLE static QWindow *mainWindow();
    // Runs "undo" or "redo" on the focused item when it has one (a text field); else nothing.
    Q_INVOKABLE static void editFocused(QObject *item, const QString &action);
    // Asks to end the process; the process routes it through its quit handshake.
    static void setQuitter(std::function<void()> quitter);

Q_SIGNALS:
    void changed();
    // The panel should close: something it started opened the window.
    void panelDismissRequested();

private:
    void watchCrew();
    bool showSection(const QString &section);

    QPointer<AppModel> m_model;
    QMetaObject::Connection m_crewWatch;
};
