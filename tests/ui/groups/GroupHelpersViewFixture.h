#pragma once
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "StandinTeam.h"
#include "TaskWait.h"
#include "TeamSampleIds.h"
#include "groups/GroupHelpersArea.h"
#include "groups/GroupsModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <memory>

// What the helpers and tasks view tests share: the model signed in against
// the stand-in with one group open, one tab loaded, and reads, clicks and
// typing under an item found once.
class GroupHelpersViewFixture
{
protected:
    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;
    QQuickItem *tab = nullptr;

    GroupsModel &groups() { return *f->model->groups(); }
    GroupHelpersArea &area() { return *groups().helpers(); }
    FakeTeamState &team() { return StandinTeam::of(*f->server)->state(); }

    // Signs in and opens the group; `role`, when given, is the person's role there first.
    bool openGroup(const QString &groupId, std::optional<GroupRole> role = std::nullopt)
    {
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        if (!settleUntil([&] { return groups().available(); }))
            return false;
        if (role)
            team().setMyRole(groupId, *role);
        awaitTask(groups().refreshList());
        awaitTask(groups().open(groupId));
        return groups().hasPage() && area().hasGroup();
    }
    // Loads a tab ("GroupHelpersTab" or "GroupTasksTab") on the app's background, as the group page shows
    // it, as wide as the harness window (800 at least).
    bool loadTab(const QByteArray &type, int width = 800, int height = 1400)
    {
        AppModel::setShared(f->model.get());
        harness = std::make_unique<QmlHarness>();
        const QByteArray view = "import QtQuick\nimport VadiziRO\nItem {\n    width: " + QByteArray::number(width)
            + "\n    height: " + QByteArray::number(height) + "\n    CalmBackground { anchors.fill: parent }\n    "
            + type + " { anchors.fill: parent }\n}\n";
        if (!harness->loadData(view)) {
            qWarning("%s", qPrintable(harness->errors()));
            return false;
        }
        tab = qobject_cast<QQuickItem *>(harness->root())->childItems().value(1);
        return tab != nullptr;
    }

    static QObject *findIn(QObject *node, const QString &name) { return QmlHarness::findIn(node, name); }
    // An item under `under` (the tab when none).
    QQuickItem *at(const QString &name, QObject *under = nullptr)
    {
        return qobject_cast<QQuickItem *>(findIn(under ? under : tab, name));
    }
    // An item on the window's overlay (sheets, popovers, confirmations).
    QQuickItem *onOverlay(const QString &name)
    {
        return qobject_cast<QQuickItem *>(findIn(harness->window()->contentItem(), name));
    }
    // Whether a sheet, popover or confirmation (a popup, not an item) is open.
    bool popupOpen(const QString &name)
    {
        QObject *popup = findIn(harness->root(), name);
        return popup && popup->property("opened").toBool();
    }
    static bool showing(QQuickItem *item)
    {
        for (QQuickItem *each = item; each; each = each->parentItem()) {
            if (!each->isVisible())
                return false;
        }
        return item != nullptr;
    }
    bool clickItem(QQuickItem *item)
    {
        if (!showing(item) || !item->isEnabled())
            return false;
        // A list that just changed moves the item only at the next polish; a
        // click before it lands where the item was.
        if (!QQuickTest::qWaitForPolish(harness->window()))
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(harness->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }
    bool click(const QString &name, QObject *under = nullptr) { return clickItem(at(name, under)); }
    bool clickOverlay(const QString &name) { return clickItem(onOverlay(name)); }
    // Types into a field by setting its text, as keystrokes would.
    static bool type(QQuickItem *field, const QString &text)
    {
        QObject *input = findIn(field, field ? field->objectName() + QStringLiteral("Input") : QString());
        return input && input->setProperty("text", text);
    }
    static QString text(QQuickItem *item) { return item ? item->property("text").toString() : QString(); }
    bool save(const QString &name) { return harness->saveLightAndDark(QStringLiteral("groups/") + name); }
};
