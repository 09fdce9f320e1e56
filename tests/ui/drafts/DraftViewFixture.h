#pragma once
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "StandinWire.h"
#include "Theme/Calm.h"
#include "app/drafts/DraftCardState.h"
#include "app/drafts/DraftFacts.h"
#include "app/drafts/DraftsArea.h"
#include "decisions/UndoCoordinator.h"

#include <QJsonArray>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

// A signed-in model against the stand-in's seeded drafts, shared with QML,
// and a harness that loads the drafts' views over it.
struct DraftViewFixture
{
    AppModelFixture f;
    std::unique_ptr<QmlHarness> harness;

    DraftViewFixture()
    {
        f.signIn();
        // The tab layout (undo bar) unless a test asks for the home layout.
        f.model->setHomeAvailable(false);
        AppModel::setShared(f.model.get());
        harness = std::make_unique<QmlHarness>();
    }
    ~DraftViewFixture()
    {
        harness.reset();
        AppModel::setShared(nullptr);
    }

    AppModel &model() { return *f.model; }
    DraftsArea &drafts() { return *f.model->drafts(); }
    QJsonObject &served() { return f.server->state().payload(QStringLiteral("approvals")); }

    // The view over the window's backdrop, as the shell shows it.
    bool load(const QByteArray &qml)
    {
        QByteArray framed = qml;
        framed.insert(framed.indexOf('{') + 1, " CalmBackground { anchors.fill: parent; z: -1 }\n");
        if (!harness->loadData("import QtQuick\nimport VadiziRO\n" + framed))
            return false;
        // The window as large as the view, so pictures show no strip beside it.
        auto *root = qobject_cast<QQuickItem *>(harness->root());
        if (root && harness->window())
            harness->window()->resize(int(root->width()), int(root->height()));
        return true;
    }
    QQuickItem *item(const QString &name) const { return harness->item(name); }
    bool shows(const QString &name) const
    {
        // Items, and sheets (popups), which are not items themselves.
        QObject *found = harness->find(name);
        if (auto *it = qobject_cast<QQuickItem *>(found))
            return it->isVisible();
        return found && found->property("visible").toBool();
    }
    // The item named `name` inside the item named `scope` (several cards share names).
    QQuickItem *within(const QString &scope, const QString &name) const
    {
        QQuickItem *outer = item(scope);
        return outer ? outer->findChild<QQuickItem *>(name) : nullptr;
    }
    bool clickWithin(const QString &scope, const QString &name)
    {
        QQuickItem *target = within(scope, name);
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(harness->window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return true;
    }
    // Lets the window draw the frame in which a moved column reports to the
    // tap guard, then lets the test clock run past the hold that started.
    bool rest()
    {
        QSignalSpy drawn(harness->window(), &QQuickWindow::frameSwapped);
        harness->window()->update();
        if (!drawn.wait(2000))
            return false;
        f.clock->advance(2);
        return QTest::qWaitFor([this] { return !model().listSettling(); }, 2000);
    }
    QString text(const QString &name) const { return harness->property(name, "text").toString(); }

    Calm *calm() const
    {
        const int id = qmlTypeId("VadiziRO", 1, 0, "Calm");
        return harness->engine().singletonInstance<Calm *>(id);
    }
    // One picture in the light palette and one in the dark, under screens/drafts/.
    void pictures(const QString &name) { QVERIFY(harness->saveLightAndDark(QStringLiteral("drafts/") + name)); }

    void refreshApprovals() { QVERIFY(awaitTask(model().approvals()->refresh(true))); }
    void serve(const QJsonObject &draft)
    {
        f.serveDraft(draft);
        refreshApprovals();
    }
    void dropServed(const QString &id) { f.dropServedDraft(id); }
    // The undo window runs out and the commit reaches the service.
    bool commit(const QString &id)
    {
        f.clock->advance(7);
        return settleUntil(
            [&] { return model().undo()->outcomes().contains(id) && !model().undo()->inFlight().contains(id); });
    }
};
