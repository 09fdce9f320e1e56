#include "AppModelFixture.h"
#include "Shell/PanelStatus.h"
#include "TestMain.h"
#include "app/drafts/DraftsArea.h"
#include "app/home/HomeArea.h"
#include "app/nav/ShellNav.h"
#include "devices/WidgetSnapshot.h"
#include "home/NeedsNowListModel.h"

#include <QRegularExpression>
#include <QTest>

// The assistant's count in every place that shows it: the sidebar row, the
// tray's badge and tooltip (both from the panel's status), the panel's card
// and the widget snapshot on disk. Decisions made here leave all of them at
// once, also while the service still lists the decided drafts.
class TestOneCount : public QObject
{
    Q_OBJECT

    struct Shown
    {
        qint64 sidebar = -1, badge = -1, tooltip = -1, card = -1, snapshot = -1, written = -1;
        bool operator==(const Shown &) const = default;
        friend char *toString(const Shown &s)
        {
            return QTest::toString(QStringLiteral("sidebar %1, badge %2, tooltip %3, card %4, snapshot %5, file %6")
                                       .arg(s.sidebar)
                                       .arg(s.badge)
                                       .arg(s.tooltip)
                                       .arg(s.card)
                                       .arg(s.snapshot)
                                       .arg(s.written));
        }
    };

    static qint64 badgeNumber(const QString &badge) { return badge.isEmpty() ? 0 : badge.toLongLong(); }
    // The tray's tooltip is the panel's spoken label, "Vezaru. 6 things today. ..."
    static qint64 spokenNumber(const QString &label)
    {
        static const QRegularExpression count(QStringLiteral("^Vezaru\\. (\\d+) things? today\\."));
        const QRegularExpressionMatch match = count.match(label);
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }

    Shown shown(AppModelFixture &f, ShellNav &nav, PanelStatus &panel)
    {
        Shown s;
        s.sidebar = nav.chiefCount();
        s.badge = badgeNumber(panel.badge());
        s.tooltip = spokenNumber(panel.accessibilityLabel());
        s.card = panel.waiting();
        s.snapshot = f.model->lastSnapshot() ? f.model->lastSnapshot()->needsCount : -1;
        const auto written = WidgetSnapshot::read(f.model->widgetSnapshotPath());
        s.written = written ? written->needsCount : -1;
        return s;
    }

    static Shown all(qint64 n) { return {n, n, n, n, n, n}; }

    static QStringList draftIds(const HomeArea &home)
    {
        QStringList ids;
        for (const HomeItem &item : home.needsNow()->rows()) {
            if (item.isApproval())
                ids << std::get<HomeItem::Approval>(item.value).pid;
        }
        return ids;
    }

private Q_SLOTS:
    void aDecidedAndAPutOffDraftLeaveEveryCountAtOnce()
    {
        AppModelFixture f;
        f.signIn();
        QVERIFY(f.model->homeAvailable());
        ShellNav nav(f.model.get());
        PanelStatus panel(f.model.get(), nullptr);

        const qint64 before = nav.chiefCount();
        const QStringList drafts = draftIds(*f.model->home());
        QVERIFY2(drafts.size() >= 2, "the seed lists two drafts for today");
        QVERIFY(before > 2);
        QTRY_COMPARE(shown(f, nav, panel), all(before));

        // Put off: it leaves at once. Approved: it stays, with its undo, while
        // the decision is on its way, and leaves with the next poll.
        QVERIFY(f.model->drafts()->approve(drafts.at(0)));
        f.model->drafts()->later(drafts.at(1));
        QTRY_COMPARE(shown(f, nav, panel), all(before - 1));
        f.clock->advance(7);
        QVERIFY(f.settleDecisions());
        QTRY_COMPARE(shown(f, nav, panel), all(before - 1));

        // The poll no longer brings the approved draft; the service keeps the
        // put-off one, and its own count is more than what shows here.
        QVERIFY(awaitTask(f.model->approvals()->refresh()));
        QVERIFY(awaitTask(f.model->crew()->refresh()));
        QVERIFY(f.model->crew()->value()->chief.count > before - 2);
        QTRY_COMPARE(shown(f, nav, panel), all(before - 2));
    }
};

VEZARU_TEST_MAIN(TestOneCount)
#include "tst_onecount.moc"
