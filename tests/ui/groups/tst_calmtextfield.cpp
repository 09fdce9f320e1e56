/*
 * Checks a text field in its one-line and growing forms: focus, prompt, accessible name, typing,
 * height limits and text direction. Each field's text is bound to a property of the page, and
 * typing comes back into that property through onEdited, so the text can be changed from either
 * end. The tests drive both ends, with keys sent to the window and setProperty() on the page, and
 * read the inner input items by name. Each test loads its own harness, so text and focus start
 * fresh.
 */
#include "QmlHarness.h"
#include "TestMain.h"

#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

// Two fields as the sheets use them: a one-line field that takes the focus
// and a growing one; the text lives in the caller's properties.
static const QByteArray fields = R"qml(
import QtQuick
import VadiziRO

Rectangle {
    id: page
    width: 420
    height: 330
    color: Calm.ground
    property string name
    property string about: "Starts here"
    property int accepts: 0
    Column {
        x: 20
        y: 20
        width: 380
        spacing: 18
        CalmTextField {
            objectName: "name"
            width: parent.width
            title: "Name"
            prompt: "For example, Harvest Circle"
            autofocus: true
            text: page.name
            onEdited: value => page.name = value
            onAccepted: page.accepts++
        }
        CalmTextField {
            objectName: "about"
            width: parent.width
            title: "What it is for"
            prompt: "One line about what this group is for (optional)"
            vertical: true
            minLines: 2
            maxLines: 4
            text: page.about
            onEdited: value => page.about = value
        }
    }
}
)qml";

class TestCalmTextField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Turns a QML warning, such as a binding error, into a failure instead of a log line. It is
    // set in init() because the pattern lasts for one test function.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("^(qrc:|file:|QML|qml)"))); }

    void typingFollowsTheCallerAndHidesThePrompt()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(fields), qPrintable(h.errors()));
        QObject *page = h.root();
        QVERIFY(h.property(QStringLiteral("namePrompt"), "visible").toBool());
        // Just one of the two fields asks for autofocus. The keys below are sent to the window, so
        // they reach this field through that focus and without a click.
        QVERIFY(h.property(QStringLiteral("name"), "fieldFocus").toBool());
        QVERIFY(!h.property(QStringLiteral("about"), "fieldFocus").toBool());
        QObject *input = h.find(QStringLiteral("nameInput"));
        QCOMPARE(QQmlProperty(input, QStringLiteral("Accessible.name"), qmlContext(input)).read().toString(),
                 QStringLiteral("Name"));
        QVERIFY(h.saveLightAndDark(QStringLiteral("groups/calm-field-empty")));

        for (const QChar c : QString(QStringLiteral("Harvest")))
            QTest::keyClick(h.window(), c.toLatin1());
        QCOMPARE(page->property("name").toString(), QStringLiteral("Harvest"));
        QVERIFY(!h.property(QStringLiteral("namePrompt"), "visible").toBool());
        QTest::keyClick(h.window(), Qt::Key_Return);
        QCOMPARE(page->property("accepts").toInt(), 1);

        // The caller's text reaches the field as well.
        page->setProperty("name", QStringLiteral("Board"));
        // Typing must not have broken the field's binding to page.name. Had the field replaced
        // that binding with a value of its own, this change from outside would no longer arrive.
        QCOMPARE(h.property(QStringLiteral("nameInput"), "text").toString(), QStringLiteral("Board"));
        page->setProperty("name", QString());
        QVERIFY(h.property(QStringLiteral("namePrompt"), "visible").toBool());
        QCOMPARE(h.property(QStringLiteral("aboutEdit"), "text").toString(), QStringLiteral("Starts here"));

        // The growing field reports typing as well and still follows its caller.
        QQuickItem *about = h.item(QStringLiteral("aboutEdit"));
        about->forceActiveFocus();
        // The cursor goes to the end first; at the start, the key would give "!Starts here"
        // instead.
        about->setProperty("cursorPosition", about->property("length"));
        QTest::keyClick(h.window(), '!');
        QCOMPARE(page->property("about").toString(), QStringLiteral("Starts here!"));
        page->setProperty("about", QStringLiteral("Fresh"));
        QCOMPARE(about->property("text").toString(), QStringLiteral("Fresh"));
    }

    void theGrowingFieldKeepsBetweenItsLines()
    {
        QmlHarness h;
        QVERIFY2(h.loadData(fields), qPrintable(h.errors()));
        QObject *page = h.root();
        QQuickItem *name = h.item(QStringLiteral("nameInput"));
        QQuickItem *about = h.item(QStringLiteral("aboutEdit"));
        QQuickItem *box = about->parentItem()->parentItem(); // the Flickable
        // The one-line field's height serves as the unit for the growing one. The check that
        // follows rules out a collapsed field, whose zero height would make the multiples below
        // meaningless.
        const qreal line = name->height();
        QVERIFY(line > 10);
        // The starting text fills one line, so the lower limit of 2 decides. Fractions round up: a
        // line of 16.5 gives 33 for two lines, 50 for three (from 49.5) and 66 for four.
        QCOMPARE(box->height(), std::ceil(2 * line));

        page->setProperty("about", QStringLiteral("one\ntwo\nthree"));
        QTRY_COMPARE(box->height(), std::ceil(3 * line));
        page->setProperty("about", QStringLiteral("1\n2\n3\n4\n5\n6"));
        // Six lines stop at the upper limit of 4. The other two are reached by scrolling, so the
        // box has to be interactive.
        QTRY_COMPARE(box->height(), std::ceil(4 * line));
        QVERIFY(box->property("interactive").toBool());
        page->setProperty("about", QString());
        // Emptied, the field shrinks back to its two lines and not to one or none.
        QTRY_COMPARE(box->height(), std::ceil(2 * line));

        // A long name stays on one line.
        page->setProperty("name", QString(200, QLatin1Char('w')));
        QCOMPARE(name->height(), line);
    }

    void rightToLeftFollowsTheFirstLetter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rightToLeft");
        // With no letter to go by, the direction falls back to left to right.
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("latin") << QStringLiteral("Harvest") << false;
        QTest::newRow("arabic") << QStringLiteral("مرحبا") << true;
        QTest::newRow("hebrew") << QStringLiteral("שלום") << true;
        // The first letter decides, not the majority: two Latin letters come before four Hebrew
        // ones, and the field stays left to right.
        QTest::newRow("latin then hebrew") << QStringLiteral("Hi שלום") << false;
    }
    void rightToLeftFollowsTheFirstLetter()
    {
        QFETCH(QString, text);
        QFETCH(bool, rightToLeft);
        QmlHarness h;
        QVERIFY2(h.loadData(fields), qPrintable(h.errors()));
        // The same text goes into both properties, so both forms of the field are held to one
        // rule.
        h.root()->setProperty("name", text);
        h.root()->setProperty("about", text);
        QCOMPARE(h.property(QStringLiteral("name"), "rightToLeft").toBool(), rightToLeft);
        const int align = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
        QCOMPARE(h.property(QStringLiteral("nameInput"), "horizontalAlignment").toInt(), align);
        QCOMPARE(h.property(QStringLiteral("aboutEdit"), "horizontalAlignment").toInt(), align);
        // One row takes the pictures; the others would write to the same name.
        if (QTest::currentDataTag() == QLatin1String("arabic"))
            QVERIFY(h.saveLightAndDark(QStringLiteral("groups/calm-field-rtl")));
    }
};

VEZARU_TEST_GUI_MAIN(TestCalmTextField)
#include "tst_calmtextfield.moc"
