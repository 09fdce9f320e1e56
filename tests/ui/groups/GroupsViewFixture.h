/*
 * Signs a model in, loads QML views against it and reads their items by object name. The calls
 * have an order: start() builds the model, load() shares it and then builds the view, and stop()
 * takes both down again. The readers go through the harness and so need a load() first, while
 * groups() and openGroup() need just start().
 */
#pragma once
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TeamSampleIds.h"
#include "groups/GroupsModel.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// What the group view tests share: a signed-in model against the stand-in
// with its groups listed, the loaded view, and reads of its items.
class GroupsViewFixture
{
protected:
    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;
    GroupsModel &groups() { return *f->model->groups(); }

    bool start()
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        if (!settleUntil([&] { return groups().available(); }))
            return false;
        awaitTask(groups().refreshList());
        // An empty list counts as a failed start.
        return !groups().groups().isEmpty();
    }
    bool load(const QByteArray &view)
    {
        // Shared before the QML loads, since bindings may ask for the model as soon as they are
        // created.
        AppModel::setShared(f->model.get());
        harness = std::make_unique<QmlHarness>();
        if (!harness->loadData(view)) {
            qWarning("%s", qPrintable(harness->errors()));
            return false;
        }
        return true;
    }
    void stop()
    {
        // The view goes first, while the model its bindings read still exists; the shared pointer
        // is cleared before the model is destroyed.
        harness.reset();
        AppModel::setShared(nullptr);
        f.reset();
    }
    bool openGroup(const QString &id)
    {
        awaitTask(groups().open(id));
        return groups().page() && groups().page()->group.id == id;
    }
    QObject *object(const QString &name) { return harness->find(name); }
    QQuickItem *item(const QString &name) { return harness->item(name); }
    QString text(const QString &name) { return harness->property(name, "text").toString(); }
    bool shown(const QString &name)
    {
        QQuickItem *found = item(name);
        // An item can be visible yet collapsed to no height, which counts as not shown.
        return found && found->isVisible() && found->height() > 0;
    }
    bool enabled(const QString &name)
    {
        QQuickItem *found = item(name);
        return found && found->isEnabled();
    }
    QString attached(const QString &name, const char *property)
    {
        QObject *found = object(name);
        // An attached name such as Accessible.name resolves through the imports of the item's own
        // context.
        return found ? QQmlProperty(found, QString::fromLatin1(property), qmlContext(found)).read().toString()
                     : QString();
    }
    // Types into a text input after giving it the focus.
    void type(const QString &input, const QString &text)
    {
        QQuickItem *found = item(input);
        QVERIFY2(found, qPrintable(input));
        found->forceActiveFocus();
        // Suits Latin-1 text alone: toLatin1() turns other characters into 0.
        for (const QChar c : QString(text))
            QTest::keyClick(harness->window(), c.toLatin1());
    }
    bool click(const QString &name) { return harness->click(name); }
};
