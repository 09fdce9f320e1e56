#pragma once
#include "app/root/AppModel.h"
#include "app/common/DisplaySettings.h"
#include "app/nav/ShellNav.h"

#include <QJSEngine>
#include <QSettings>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// QML sees the process's one AppModel as the singleton "AppModel"; the shell
// builds the model and registers it with AppModel::setShared before loading QML.
struct AppModelSingleton
{
    Q_GADGET
    QML_FOREIGN(AppModel)
    QML_NAMED_ELEMENT(AppModel)
    QML_SINGLETON

public:
    static AppModel *create(QQmlEngine *, QJSEngine *engine)
    {
        AppModel *model = AppModel::shared();
        Q_ASSERT(model);
        // The engine must not take the model: it belongs to the shell.
        QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
        Q_ASSERT(!model->thread() || model->thread() == engine->thread());
        return model;
    }
};

// The text size, which the View menu reads and steps: AppModel.display.
struct DisplaySettingsForeign
{
    Q_GADGET
    QML_FOREIGN(DisplaySettings)
    QML_NAMED_ELEMENT(DisplaySettings)
    QML_UNCREATABLE("Read AppModel.display.")
};

// The user defaults, handed to a group page: AppModel.defaults.
struct SettingsForeign
{
    Q_GADGET
    QML_FOREIGN(QSettings)
    QML_ANONYMOUS
};

// The navigation's kinds the views compare with: AppNav.Sheet.Wins, AppNav.Place.Goal, ...
struct AppNavForeign
{
    Q_GADGET
    QML_FOREIGN(AppNav)
    QML_NAMED_ELEMENT(AppNav)
    QML_UNCREATABLE("Only its kinds are read.")
};

// What the window shell and its sidebars read and write, one per engine.
struct ShellNavSingleton
{
    Q_GADGET
    QML_FOREIGN(ShellNav)
    QML_NAMED_ELEMENT(ShellNav)
    QML_SINGLETON

public:
    static ShellNav *create(QQmlEngine *engine, QJSEngine *) { return new ShellNav(AppModel::shared(), engine); }
};
