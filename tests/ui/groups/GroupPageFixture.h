#pragma once
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "StandinTeam.h"
#include "TaskWait.h"
#include "TeamSampleIds.h"
#include "Theme/Calm.h"
#include "groups/GroupPageState.h"
#include "groups/GroupsModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <memory>

// What the group page view tests share: the model signed in against the
// stand-in, a group's page loaded offscreen at a window width, reads under
// the page's root, taps, and light and dark pictures.
class GroupPageFixture : public QObject
{
protected:
    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;
    QQuickItem *page = nullptr;

    void setUpModel(bool rulesSeen = true)
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        f = std::make_unique<AppModelFixture>();
        f->defaults->setValue(GroupPageState::rulesSeenKey, rulesSeen);
        f->signIn();
        QVERIFY(settleUntil([&] { return groups().available(); }));
        awaitTask(groups().refreshList());
        AppModel::setShared(f->model.get());
    }
    void tearDownModel()
    {
        harness.reset();
        page = nullptr;
        AppModel::setShared(nullptr);
        f.reset();
    }

    GroupsModel &groups() { return *f->model->groups(); }
    FakeTeamState &team() { return StandinTeam::of(*f->server)->state(); }

    // The page of `groupId` in a window `width` wide, loaded and shown.
    bool open(const QString &groupId, int width = 1000, int height = 760)
    {
        QByteArray qml = R"(
import QtQuick
import VadiziRO

Rectangle {
    width: %W
    height: %H
    color: Calm.ground
    property var calm: Calm
    GroupPage {
        anchors.fill: parent
        groupId: "%G"
    }
}
)";
        qml.replace("%W", QByteArray::number(width)).replace("%H", QByteArray::number(height));
        qml.replace("%G", groupId.toUtf8());
        harness = std::make_unique<QmlHarness>();
        if (!harness->loadData(qml)) {
            qWarning("%s", qPrintable(harness->errors()));
            return false;
        }
        page = harness->item(QStringLiteral("groupPage"));
        return page && settleUntil([&] {
                   return groups().selectedIdText() == groupId && groups().hasPage()
                       && groups().chatLoad() == GroupsModel::LoadState::Ready;
               });
    }
    GroupPageState *pageData() { return qobject_cast<GroupPageState *>(page->property("pageData").value<QObject *>()); }
    Calm &calm() { return *qobject_cast<Calm *>(harness->root()->property("calm").value<QObject *>()); }

    // Under the page, or over it in the window's layer of popups.
    QQuickItem *under(const QString &name)
    {
        if (QQuickItem *hit = findUnder(page, name))
            return hit;
        return over(name);
    }
    // What opens over the page (menus, sheets) lives in the window's popup
    // layer; searching only there keeps repeated reads quick.
    QQuickItem *over(const QString &name)
    {
        const auto layers = harness->window()->contentItem()->childItems();
        for (QQuickItem *layer : layers)
            if (layer->inherits("QQuickOverlay"))
                return findUnder(layer, name);
        return nullptr;
    }
    static QQuickItem *findUnder(QQuickItem *node, const QString &name)
    {
        if (!node)
            return nullptr;
        if (node->objectName() == name)
            return node;
        for (QQuickItem *child : node->childItems())
            if (QQuickItem *hit = findUnder(child, name))
                return hit;
        return nullptr;
    }
    // The popup (a sheet, a menu) that `item` lies in, in the window's layer of popups.
    static QQuickItem *sheetAround(QQuickItem *item)
    {
        for (; item && item->parentItem(); item = item->parentItem())
            if (item->parentItem()->inherits("QQuickOverlay"))
                return item;
        return nullptr;
    }
    QString text(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }
    bool shows(QQuickItem *item) { return item && item->isVisible(); }
    bool tap(QQuickItem *target)
    {
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(harness->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }
    bool tap(const QString &name) { return tap(under(name)); }
    // Lets the stand-in answer and the views follow.
    bool settle(const std::function<bool()> &done) { return settleUntil(done); }
    void pictures(const QString &name)
    {
        QTest::qWait(50);
        QVERIFY(harness->saveLightAndDark(QStringLiteral("groups/") + name));
    }
};
