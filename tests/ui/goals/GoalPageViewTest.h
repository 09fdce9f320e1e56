#pragma once
#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "StandinWire.h"
#include "Theme/Calm.h"
#include "base/ISODates.h"

#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

// A goal's page as the window places it: whole below 900 points, summary and
// conversation side by side from 900 on.
inline QByteArray goalPageHost(int width, const QString &goal)
{
    const bool split = width >= 900;
    QByteArray qml = R"(
import QtQuick
import VadiziRO

Item {
    width: %1
    height: 900
)";
    qml.replace("%1", QByteArray::number(width));
    if (split) {
        qml += R"(
    GoalSummary {
        objectName: "summaryHalf"
        width: Math.round(parent.width * 0.46)
        height: parent.height
        goalId: "%2"
    }
    Rectangle {
        x: Math.round(parent.width * 0.46)
        width: 1
        height: parent.height
        color: Calm.divider
    }
    GoalConversation {
        objectName: "talkHalf"
        x: Math.round(parent.width * 0.46) + 1
        width: parent.width - x
        height: parent.height
        goalId: "%2"
    }
}
)";
    } else {
        qml += R"(
    GoalPage {
        anchors.fill: parent
        goalId: "%2"
    }
}
)";
    }
    qml.replace("%2", goal.toUtf8());
    return qml;
}

// What the goal page view tests share: the model against the stand-in, the
// page loaded offscreen, taps on items scrolled into view, and pictures.
class GoalPageViewTest : public QObject
{
protected:
    std::unique_ptr<AppModelFixture> f;
    std::unique_ptr<QmlHarness> harness;

    bool open(const QString &goal, int width = 820)
    {
        harness = std::make_unique<QmlHarness>();
        if (!harness->loadData(goalPageHost(width, goal))) {
            qWarning() << harness->errors();
            return false;
        }
        return true;
    }
    Calm *calm() { return harness->engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm")); }
    // Scrolls the page (or the sheet) so that the item stands in view.
    void reveal(const QString &name)
    {
        QQuickItem *target = harness->item(name);
        if (!target)
            return;
        for (QQuickItem *up = target->parentItem(); up; up = up->parentItem()) {
            if (!up->inherits("QQuickFlickable"))
                continue;
            auto *content = up->property("contentItem").value<QQuickItem *>();
            const qreal y = target->mapToItem(content, QPointF(0, 0)).y();
            const qreal most = std::max<qreal>(0, up->property("contentHeight").toReal() - up->height());
            up->setProperty("contentY", std::clamp<qreal>(y - up->height() / 3, 0, most));
            break;
        }
    }
    bool tap(const QString &name)
    {
        reveal(name);
        return harness->click(name);
    }
    // A picture in light and in dark.
    void pictures(const QString &name)
    {
        QTest::qWait(50);
        calm()->forceDark(false);
        QVERIFY(harness->saveScreen(QStringLiteral("goals/") + name + QStringLiteral("-light")));
        calm()->forceDark(true);
        QTest::qWait(150); // symbols are drawn again in the new colours
        QVERIFY(harness->saveScreen(QStringLiteral("goals/") + name + QStringLiteral("-dark")));
        calm()->forceDark(false);
    }
    QString text(const QString &name) { return harness->property(name, "text").toString(); }
    // The open calendar's weekday heads, Sunday first, as the person's locale names them.
    bool namesTheWeekdays()
    {
        for (int i = 0; i < 7; ++i) {
            const QString wanted = QLocale().dayName(i == 0 ? 7 : i, QLocale::ShortFormat);
            const QString shown = text(QStringLiteral("calendarWeekday_%1").arg(i));
            if (shown != wanted) {
                qWarning() << "weekday" << i << "shows" << shown << "not" << wanted;
                return false;
            }
        }
        return true;
    }
    // The shown texts under `root` that are cut: elided, wider than their
    // own box, lower than their lines, or running past the window's edge.
    static QStringList clippedTexts(QQuickItem *root)
    {
        return QmlHarness::clippedTexts(root, root->window()->width() + 1);
    }
    void settle()
    {
        // Holds of ticks run on the manual clock.
        for (int i = 0; i < 20; ++i) {
            QTest::qWait(20);
            if (f->clock->pendingSleeps() > 0)
                f->clock->advance(0.7);
        }
    }

public:
    void setUpPage()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)")));
        f = std::make_unique<AppModelFixture>();
        f->signIn();
        AppModel::setShared(f->model.get());
    }
    void tearDownPage()
    {
        harness.reset();
        f.reset();
    }

protected:
    AppModel &model() { return *f->model; }
    bool goalGone(const QString &id) { return !f->model->crewGoal(id); }
};
