#include "AppModelFixture.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "app/learning/LearningArea.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>
#include <QtTest/qtest_gui.h>

// The connect-apps page against the stand-in: an app connected through the
// browser turns from finishing to connected after a few checks; a refusal
// shows under the tiles; the footer closes the page.
class TestConnectAppsPage : public QObject
{
    Q_OBJECT

    // The page over a signed-in model, `height` tall.
    static bool openPage(AppModelFixture &f, QmlHarness &harness, int height)
    {
        // The QML text below hands the page no model, so the shared one has to be in place, signed
        // in and switched to connect-apps, before loading starts.
        f.signIn();
        AppModel::setShared(f.model.get());
        f.model->learning()->openConnectApps();
        if (harness.loadData("import QtQuick\nimport VadiziRO\nItem { width: 600; height: " + QByteArray::number(height)
                             + "\nConnectAppsPage {}\n}\n"))
            return true;
        qWarning("%s", qPrintable(harness.errors()));
        return false;
    }

private Q_SLOTS:
    // Qt Test drops failOnWarning patterns when a test function ends, so this is set again in
    // init, which runs before each function and each data row. The pattern is anchored, so it
    // catches only messages that begin with one of these prefixes.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    // Runs one page through connecting, waiting, connected, refused and closed without reloading
    // it, so each step relies on the state the previous one left.
    void anAppIsConnectedThroughTheBrowser()
    {
        // Declared before the harness so that it is destroyed after it: the page goes while the
        // model still exists.
        AppModelFixture f;
        QmlHarness harness;
        QVERIFY(openPage(f, harness, 760));
        QTRY_VERIFY(harness.item(QStringLiteral("tile_bluesky")));
        QTRY_VERIFY(harness.item(QStringLiteral("tileConnected_google"))->isVisible());
        QCOMPARE(harness.property(QStringLiteral("connectDone"), "text").toString(), QStringLiteral("Done"));
        // The singleton is taken from the harness's own engine, because another engine would have
        // its own instance and forcing dark there would leave this page unchanged.
        Calm *theme = harness.engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
        QVERIFY(harness.saveScreen(QStringLiteral("account/connect-apps-light")));
        theme->forceDark(true);
        QVERIFY(harness.saveScreen(QStringLiteral("account/connect-apps-dark")));
        theme->forceDark(false);

        QVERIFY(harness.click(QStringLiteral("connect_bluesky")));
        QVERIFY(settleUntil([&] { return f.model->learning()->connectWaiting() == QStringLiteral("bluesky"); }));
        // A click that leads to two openings, or to none, fails here.
        QCOMPARE(f.opened.size(), 1);
        QTRY_VERIFY(!harness.item(QStringLiteral("connect_bluesky"))->isVisible());
        QCOMPARE(harness.property(QStringLiteral("tileDetail_bluesky"), "text").toString(),
                 QStringLiteral("Sign in there and you will come right back here."));
        QVERIFY(harness.saveScreen(QStringLiteral("account/connect-apps-finishing")));
        // The stand-in reports it connected after a few checks, 4 s apart.
        for (int check = 0; check < 10 && !f.model->learning()->connectWaiting().isEmpty(); ++check) {
            // 4.1 steps just past the 4 s spacing, so each pass makes one more check due; ten
            // passes cover 41 s of the fixture's clock. The result of the short wait is ignored
            // because the app may still be pending after that check.
            advanceSettled(*f.clock, 4.1, 0.5);
            settleUntil([&] { return f.model->learning()->connectWaiting().isEmpty(); }, 500);
        }
        // The loop also ends when its ten passes run out, so this line decides whether the
        // connection really finished.
        QVERIFY(f.model->learning()->connectWaiting().isEmpty());
        QTRY_VERIFY(harness.item(QStringLiteral("tileConnected_bluesky"))->isVisible());

        // Scripted only now, after Bluesky has connected, so the refusal meets the Granola
        // request. The page must show the text under "error", not the "reason" code.
        f.server->scriptReply("/api/dash/connect-link", 400,
                              R"({"reason":"bad-provider","error":"That app cannot be connected yet."})");
        QVERIFY(harness.click(QStringLiteral("connect_granola")));
        QTRY_VERIFY(harness.item(QStringLiteral("connectMessage"))->isVisible());
        QCOMPARE(harness.property(QStringLiteral("connectMessage"), "text").toString(),
                 QStringLiteral("That app cannot be connected yet."));

        // Closing is read from the model's flag, since the harness holds the page directly.
        QVERIFY(harness.click(QStringLiteral("connectDone")));
        QVERIFY(!f.model->learning()->showConnectApps());
        AppModel::setShared(nullptr);
    }

    // Each tile keeps its blurb; under it one line says where the connection
    // stands, in the colour of that state; an app simply available has none.
    void eachTileSaysWhereItStandsUnderItsBlurb_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QJsonObject>("served"); // the stand-in's entry; empty: none
        QTest::addColumn<QString>("line"); // empty: no line
        QTest::addColumn<QString>("colour");
        // The "as" value is appended to the line; the next row has none and expects the bare word
        // "Connected".
        QTest::newRow("connected as an account")
            << "google" << QJsonObject{{"state", "connected"}, {"as", "ada@vezaru.example"}}
            << "Connected as ada@vezaru.example"
            << "jadeText";
        QTest::newRow("connected") << "granola" << QJsonObject{{"state", "connected"}} << "Connected"
                                   << "jadeText";
        // For failed and reconnect the served reason is expected word for word, in the alert
        // colour.
        QTest::newRow("failed") << "granola"
                                << QJsonObject{{"state", "failed"}, {"reason", "The sign-in was cancelled."}}
                                << "The sign-in was cancelled."
                                << "alert";
        QTest::newRow("to reconnect") << "linkedin"
                                      << QJsonObject{{"state", "reconnect"}, {"reason", "LinkedIn signed Vezaru out."}}
                                      << "LinkedIn signed Vezaru out."
                                      << "alert";
        QTest::newRow("finishing in the browser")
            << "linkedin" << QJsonObject{{"state", "pending"}} << "Sign in there and you will come right back here."
            << "slate";
        // Nothing is served for this tile, yet a line is expected: the setup note does not depend
        // on a connection entry.
        QTest::newRow("available, with a setup note")
            << "bluesky" << QJsonObject{}
            << "In your browser you will paste a Bluesky app password, never your main password. You make one "
               "in Bluesky settings and can delete it there any time."
            << "slate";
        // The colour stays empty because the check is skipped when no line is expected.
        QTest::newRow("available") << "granola" << QJsonObject{} << QString() << QString();
    }
    void eachTileSaysWhereItStandsUnderItsBlurb()
    {
        QFETCH(QString, tile);
        QFETCH(QJsonObject, served);
        QFETCH(QString, line);
        QFETCH(QString, colour);
        AppModelFixture f;
        QJsonObject &payload = f.server->state().payload(QStringLiteral("connections"));
        QJsonArray items;
        // Dropping the tile's existing entry keeps its id from appearing twice: for google, the
        // seeded entry goes and the row's ada entry takes its place.
        for (const QJsonValue &item : payload.value(QLatin1String("items")).toArray())
            if (item.toObject().value(QLatin1String("id")).toString() != tile)
                items.append(item);
        if (!served.isEmpty()) {
            // QFETCH made a local copy, so adding the id leaves the data row alone. An empty
            // object stays empty, which the later isEmpty checks rely on.
            served.insert(QStringLiteral("id"), tile);
            items.append(served);
        }
        payload.insert(QStringLiteral("items"), items);
        QmlHarness harness;
        QVERIFY(openPage(f, harness, 1400));
        QTRY_VERIFY(harness.item(QStringLiteral("tile_") + tile));
        // The service's answer is in (the seeded Google entry comes with it).
        QTRY_VERIFY(f.model->learning()->connectable() && f.model->learning()->connectStates().contains(tile) == !served.isEmpty());

        QQuickItem *blurb = harness.item(QStringLiteral("tileBlurb_") + tile);
        QVERIFY(blurb && blurb->isVisible());
        QVERIFY(!blurb->property("text").toString().isEmpty());
        QQuickItem *status = harness.item(QStringLiteral("tileDetail_") + tile);
        QVERIFY(status);
        // The status item must exist even when there is nothing to say; it is then only hidden.
        QCOMPARE(status->isVisible(), !line.isEmpty());
        if (!line.isEmpty()) {
            QCOMPARE(status->property("text").toString(), line);
            Calm *theme = harness.engine().singletonInstance<Calm *>(qmlTypeId("VadiziRO", 1, 0, "Calm"));
            // The column holds the name of a theme property, such as "alert", so the expected
            // colour is read from the live theme.
            QCOMPARE(status->property("color").value<QColor>(), theme->property(qPrintable(colour)).value<QColor>());
        }
        if (QTest::currentDataTag() == QLatin1String("failed"))
            QVERIFY(harness.saveScreen(QStringLiteral("account/connect-tile-failed")));
        AppModel::setShared(nullptr);
    }

    // The search narrows the tiles and the apps to come alike, every word
    // anywhere in a title or blurb, whatever the case; nothing left says so.
    void theSearchNarrowsTheCatalogue_data()
    {
        QTest::addColumn<QString>("query");
        // Ids are listed in the order they stand on the page, since the lists are compared element
        // by element.
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QStringList>("soon");
        QTest::newRow("two words, both needed")
            << "invoices owed" << QStringList{} << QStringList{"quickbooks", "xero"};
        QTest::newRow("capitals and a space") << "CALENDLY " << QStringList{} << QStringList{"calendly"};
        // "cal" begins both Calendly and the Calendar in Google's label, so this row fills both
        // lists.
        QTest::newRow("part of a word") << "cal" << QStringList{"google"}
                                        << QStringList{"microsoft", "zoom", "calendly"};
        QTest::newRow("nothing matches") << "zzqx" << QStringList{} << QStringList{};
    }
    void theSearchNarrowsTheCatalogue()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, tiles);
        QFETCH(QStringList, soon);
        AppModelFixture f;
        QmlHarness harness;
        QVERIFY(openPage(f, harness, 3200));
        // Both kinds of entry must be there before searching; otherwise the "zzqx" row, which
        // expects empty lists, could pass on a page not yet filled.
        QTRY_VERIFY(harness.item(QStringLiteral("tile_bluesky")));
        QTRY_VERIFY(harness.item(QStringLiteral("soon_xero")));
        QVERIFY(harness.item(QStringLiteral("comingSoonHeading"))->isVisible());
        QVERIFY(!harness.item(QStringLiteral("clearSearch"))->isVisible());
        // The connected Google tile shows in the strip, heard as one sentence.
        QTRY_VERIFY(harness.item(QStringLiteral("stripIcon_google")));
        QCOMPARE(harness.item(QStringLiteral("connectedStrip"))->property("visible").toBool(), true);
        QCOMPARE(f.model->learning()->stripLabel(), QStringLiteral("Connected apps: Gmail and Google Calendar"));
        if (query == QLatin1String("cal"))
            QVERIFY(harness.saveScreen(QStringLiteral("account/connect-apps-catalogue")));

        QQuickItem *field = harness.item(QStringLiteral("connectSearch"));
        // The field has focus while the model changes, so its text must follow the model even
        // then.
        field->forceActiveFocus();
        // As the field writes it on each edit.
        f.model->learning()->setConnectSearch(query);
        // The text is kept exactly as given: "CALENDLY " retains its capitals and trailing space,
        // though neither affects the matching.
        QCOMPARE(field->property("text").toString(), query);
        QCOMPARE(f.model->learning()->connectSearch(), query);
        QTRY_VERIFY(harness.item(QStringLiteral("clearSearch"))->isVisible());
        QQuickItem *column = harness.item(QStringLiteral("connectColumn"));
        QVERIFY(column);
        // Looks at the column's direct children and cuts the prefix, so "tile_google" gives
        // "google". Hidden items are left out, so an entry filtered by hiding counts the same as
        // one removed.
        const auto shown = [&](const QString &prefix) {
            QStringList names;
            for (QQuickItem *item : column->childItems())
                if (item->objectName().startsWith(prefix) && item->isVisible())
                    names << item->objectName().mid(prefix.size());
            return names;
        };
        // Calls the lambda afresh on each retry until the filter has taken effect; the plain
        // comparisons after it must hold at that same moment.
        QTRY_COMPARE(shown(QStringLiteral("tile_")), tiles);
        QCOMPARE(shown(QStringLiteral("soon_")), soon);
        // Each heading follows its own list: "cal" shows both, "zzqx" hides both and leaves only
        // the no-match notice.
        QCOMPARE(harness.item(QStringLiteral("availableHeading"))->isVisible(), !tiles.isEmpty());
        QCOMPARE(harness.item(QStringLiteral("comingSoonHeading"))->isVisible(), !soon.isEmpty());
        QCOMPARE(harness.item(QStringLiteral("noAppMatches"))->isVisible(), tiles.isEmpty() && soon.isEmpty());
        // Spaces in the row's name become hyphens, so "part of a word" is saved as
        // connect-search-part-of-a-word.
        QVERIFY(harness.saveScreen(QStringLiteral("account/connect-search-")
                                   + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-')));

        // Clear search brings every app back.
        QVERIFY(harness.click(QStringLiteral("clearSearch")));
        QCOMPARE(f.model->learning()->connectSearch(), QString());
        // The search may have removed this item, so the pointer is tested before isVisible is
        // called on it.
        QTRY_VERIFY(harness.item(QStringLiteral("soon_xero"))
                    && harness.item(QStringLiteral("soon_xero"))->isVisible());
        QVERIFY(!harness.item(QStringLiteral("noAppMatches"))->isVisible());
        AppModel::setShared(nullptr);
    }
};

// The moc include below is needed because the Q_OBJECT class is defined in a .cpp file, and it
// must come after the class.
VEZARU_TEST_GUI_MAIN(TestConnectAppsPage)
#include "tst_connectappspage.moc"
