#pragma once
#include "GoalPageViewTest.h"
#include "app/nav/AppState.h"

#include <QJsonArray>

// The goal sheets that stand over any screen (new goal, Wins) as the model's
// sheet presents them, in a window of their own.
class GoalSheetsHostTest : public GoalPageViewTest
{
protected:
    bool openHost(const QByteArray &extra = {})
    {
        harness = std::make_unique<QmlHarness>();
        QByteArray qml = R"(
import QtQuick
import VadiziRO

Item {
    width: 720
    height: 900
    CalmBackground { anchors.fill: parent }
    GoalsSheetHost { anchors.fill: parent }
    %1
}
)";
        qml.replace("%1", extra);
        if (!harness->loadData(qml)) {
            qWarning() << harness->errors();
            return false;
        }
        return true;
    }
    // The goal as the stand-in holds it among the closed ones.
    QJsonObject heldClosed(const QString &id)
    {
        const QJsonArray closed = f->server->state().payload(QStringLiteral("crew")).value("closed").toArray();
        for (const QJsonValue &goal : closed)
            if (goal.toObject().value("id").toString() == id)
                return goal.toObject();
        return {};
    }
    // Clicks once the window has drawn a frame, so a list that moved since
    // (a shelf scrolled to its end) is clicked where it now stands.
    bool clickDrawn(const QString &name)
    {
        QQuickWindow *w = harness->window();
        QSignalSpy frame(w, &QQuickWindow::frameSwapped);
        w->update();
        return frame.wait(2000) && harness->click(name);
    }
    bool visible(const QString &name)
    {
        QQuickItem *it = harness->item(name);
        return it && it->isVisible();
    }
};
