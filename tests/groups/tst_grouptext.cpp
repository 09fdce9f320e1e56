/*
 * Checks the pure text functions of the groups feature, which need no model, service or clock of
 * their own. Most tests are table-driven: a _data slot fills the rows and the slot of the same
 * name runs once for each. The link tests fix which parts of a chat message become links and how
 * the rest is escaped, and others cover initials, message runs and fixed wording. The time tests
 * pass in the current time, the zone and the locale, so their results do not depend on the
 * machine.
 */
#include "TestMain.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupText.h"
#include "groups/GroupsCopy.h"

#include <QTest>

// Chat text: links, markup, initials and runs; the group texts built from values.
class TestGroupText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void links_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found"); // the linked spans, in order
        QTest::addColumn<QStringList>("urls");
        QTest::newRow("one https") << "see https://example.com/a?b=1 now" << QStringList{"https://example.com/a?b=1"}
                                   << QStringList{"https://example.com/a?b=1"};
        QTest::newRow("two in order") << "http://a.example then https://b.example/x"
                                      << QStringList{"http://a.example", "https://b.example/x"}
                                      << QStringList{"http://a.example", "https://b.example/x"};
        // Punctuation that ends the sentence is not part of the link.
        QTest::newRow("sentence full stop")
            << "Go to https://example.com." << QStringList{"https://example.com"} << QStringList{"https://example.com"};
        // The closing bracket has no partner inside the address, so it is left out. In the next
        // row "(b)" is balanced and stays.
        QTest::newRow("in brackets") << "(https://example.com/a)" << QStringList{"https://example.com/a"}
                                     << QStringList{"https://example.com/a"};
        QTest::newRow("balanced bracket kept")
            << "https://en.example/wiki/A_(b)" << QStringList{"https://en.example/wiki/A_(b)"}
            << QStringList{"https://en.example/wiki/A_(b)"};
        QTest::newRow("www without scheme")
            << "at www.example.com today" << QStringList{"www.example.com"} << QStringList{"http://www.example.com"};
        // The linked span keeps the writer's capitals, while the address has its scheme and host
        // in lower case.
        QTest::newRow("upper-case scheme")
            << "HTTPS://EXAMPLE.COM" << QStringList{"HTTPS://EXAMPLE.COM"} << QStringList{"https://example.com"};
        QTest::newRow("mail address") << "write to ada@example.com" << QStringList{} << QStringList{};
        // Only http and https become links, so this row and the two after it stay plain text.
        QTest::newRow("javascript") << "javascript:alert(1)" << QStringList{} << QStringList{};
        QTest::newRow("ftp") << "ftp://example.com/file" << QStringList{} << QStringList{};
        QTest::newRow("file") << "file:///etc/passwd" << QStringList{} << QStringList{};
        QTest::newRow("no host") << "http:// nothing" << QStringList{} << QStringList{};
        // A link may not begin in the middle of a word, even when the rest would be a good
        // address.
        QTest::newRow("glued to a word") << "xhttps://example.com" << QStringList{} << QStringList{};
        QTest::newRow("plain text") << "no links here." << QStringList{} << QStringList{};
        // The www rule must not pick up the tail of an address whose own scheme was turned down,
        // nor, in the next row, a name that follows a slash.
        QTest::newRow("www inside another scheme") << "ftp://www.example.com/a" << QStringList{} << QStringList{};
        QTest::newRow("www inside a path") << "see /www.example.com" << QStringList{} << QStringList{};
        // A quote at the end closes the quotation and is dropped, while the apostrophe in
        // "Ender's_Game" below has text after it and is kept.
        QTest::newRow("in single quotes") << "'https://example.com/a'" << QStringList{"https://example.com/a"}
                                          << QStringList{"https://example.com/a"};
        QTest::newRow("apostrophe inside kept")
            << "https://en.example/wiki/Ender's_Game" << QStringList{"https://en.example/wiki/Ender's_Game"}
            << QStringList{"https://en.example/wiki/Ender's_Game"};
        QTest::newRow("in code marks") << "run `https://example.com/x`" << QStringList{"https://example.com/x"}
                                       << QStringList{"https://example.com/x"};
        QTest::newRow("in bold marks") << "**https://example.com**" << QStringList{"https://example.com"}
                                       << QStringList{"https://example.com"};
        // Counts as a blank like any other, so the link stops before it and "b" is left out.
        QTest::newRow("non-breaking space ends it")
            << QString::fromUtf8("https://example.com/a\u00A0b") << QStringList{"https://example.com/a"}
            << QStringList{"https://example.com/a"};
    }
    void links()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QFETCH(QStringList, urls);
        const auto links = GroupText::links(text);
        // Compared first, because QCOMPARE returns on a mismatch and the loop then cannot index
        // past the end of found or urls.
        QCOMPARE(links.size(), found.size());
        for (qsizetype i = 0; i < links.size(); ++i) {
            // start and length are positions in the original text, so mid() must give back exactly
            // what the writer typed.
            QCOMPARE(text.mid(links[i].start, links[i].length), found[i]);
            QCOMPARE(links[i].url.toString(), urls[i]);
        }
    }

    void attributedEscapesEverythingButLinks()
    {
        // Puts markup before the link and straight after it. The link ends at "<", so its address
        // stops at "b=" and the "<2>" is ordinary text to be escaped.
        const QString text = QStringLiteral("<b>hi</b> & \"x\"\nsee https://example.com/?a=1&b=<2>");
        const QString out = GroupText::attributed(text);
        QVERIFY2(!out.contains(QStringLiteral("<b>")), qPrintable(out));
        QVERIFY(out.startsWith(QStringLiteral("&lt;b&gt;hi&lt;/b&gt; &amp; &quot;x&quot;<br>see ")));
        // The ampersand inside the address is escaped in the attribute as well, where the HTML
        // reader turns it back into a plain one.
        QVERIFY2(out.contains(QStringLiteral("<a href=\"https://example.com/?a=1&amp;b=\">")), qPrintable(out));
        QCOMPARE(out.count(QStringLiteral("<a ")), 1);
    }

    void attributedLinkCannotBreakOutOfItsAttribute()
    {
        const QString out = GroupText::attributed(QStringLiteral("https://example.com/a\"onmouseover=x"));
        // A raw quote here would end the href early and make onmouseover an attribute of its own.
        // The check leaves open whether the quote is escaped or ends the link.
        QVERIFY2(!out.contains(QStringLiteral("\"onmouseover")), qPrintable(out));
    }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initials");
        QTest::newRow("two words") << "ada lovelace"
                                   << "AL";
        QTest::newRow("one word") << "ada"
                                  << "A";
        // Only the first two words count, so the last name is left out here.
        QTest::newRow("three words") << "Ada King Lovelace"
                                     << "AK";
        QTest::newRow("extra blanks") << "  ada \n  king "
                                      << "AK";
        // With no letter to take, the result is a question mark rather than an empty text. Blanks
        // alone give the same.
        QTest::newRow("empty") << ""
                               << "?";
        QTest::newRow("blanks") << " \t\n"
                                << "?";
        QTest::newRow("accent") << QString::fromUtf8("\u00E9mile zola") << QString::fromUtf8("\u00C9Z");
        // This emoji takes two UTF-16 units in a QString, so taking just the first QChar would cut
        // it in half.
        QTest::newRow("emoji first") << QString::fromUtf8("\U0001F600 x") << QString::fromUtf8("\U0001F600X");
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, initials);
        QCOMPARE(GroupText::initials(name), initials);
    }

    void runs()
    {
        const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1765000000, Qt::UTC);
        // With no message before it, a message starts a run.
        QVERIFY(GroupText::startsRun(std::nullopt, "p-1", t0));
        const GroupText::Author prev{QStringLiteral("p-1"), t0};
        // Exactly 300 seconds still belongs to the run; 301 starts a new one.
        QVERIFY(!GroupText::startsRun(prev, "p-1", t0.addSecs(300)));
        QVERIFY(GroupText::startsRun(prev, "p-1", t0.addSecs(301)));
        // 300.5 seconds is already too long, so the gap must not be cut down to whole seconds
        // before it is compared.
        QVERIFY(GroupText::startsRun(prev, "p-1", t0.addMSecs(300500)));
        QVERIFY(GroupText::startsRun(prev, "p-2", t0.addSecs(1)));
        // A message dated before the previous one gives a negative gap, which does not start a new
        // run.
        QVERIFY(!GroupText::startsRun(prev, "p-1", t0.addSecs(-60)));
    }

    void countsAndNames()
    {
        QCOMPARE(GroupsCopy::members(1), QStringLiteral("1 member"));
        QCOMPARE(GroupsCopy::members(0), QStringLiteral("0 members"));
        QCOMPARE(GroupsCopy::members(2), QStringLiteral("2 members"));
        QCOMPARE(GroupsCopy::newMessages(1), QStringLiteral("1 new message"));
        QCOMPARE(GroupsCopy::newMessages(12), QStringLiteral("12 new messages"));
        QCOMPARE(GroupsCopy::blockTitle("Ada"), QStringLiteral("Block Ada?"));
        QCOMPARE(GroupsCopy::youBlocked("Ada"), QStringLiteral("You blocked Ada."));
        QCOMPARE(GroupsCopy::leaveBody("Harvest"),
                 QStringLiteral("You will stop seeing Harvest and its chat. Someone can invite you back."));
        QCOMPARE(GroupsCopy::invited("Ada", true), QStringLiteral("Ada is in, and an email is on its way."));
        QCOMPARE(GroupsCopy::invited("Ada", false),
                 QStringLiteral("Ada is in the group. They will see it when they sign in."));
        // Blanks around the name are not counted: 83 characters are passed in, 80 remain after
        // trimming, and that is just allowed. No value means no problem.
        QCOMPARE(GroupsCopy::nameProblem("  " + QString(80, 'n') + "\n"), std::nullopt);
        QCOMPARE(GroupsCopy::nameProblem(QString(81, 'n')),
                 std::optional<QString>(QStringLiteral("Keep the name to 80 characters.")));
        QCOMPARE(GroupsCopy::kinds().size(), 5);
        // The last kind has no purpose text, so whoever shows the kinds must cope with an empty
        // one.
        QVERIFY(GroupsCopy::kinds().last().purpose.isEmpty());
        QCOMPARE(GroupAgentsCopy::askMeFirstAbout("Anything private to one member"),
                 QStringLiteral("Ask me first: Anything private to one member"));
        QCOMPARE(GroupAgentsCopy::due("Oct 7"), QStringLiteral("Due Oct 7"));
    }

    void timeLabels_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("header");
        // Now is Wednesday 2026-03-18 00:01 in Berlin.
        const QTimeZone berlin("Europe/Berlin");
        // Midnight itself already belongs to the new day, one minute before now.
        QTest::newRow("today") << QDateTime(QDate(2026, 3, 18), QTime(0, 0), berlin) << "12:00 AM"
                               << "Today";
        // Only two minutes before now, yet "Yesterday": days are counted by the calendar in the
        // given zone, not by hours passed.
        QTest::newRow("a minute before midnight")
            << QDateTime(QDate(2026, 3, 17), QTime(23, 59), berlin) << "Tue 11:59 PM"
            << "Yesterday";
        QTest::newRow("six days") << QDateTime(QDate(2026, 3, 12), QTime(9, 5), berlin) << "Thu 9:05 AM"
                                  << "Thursday, Mar 12";
        // Seven days back is a Wednesday again, like today, so the weekday alone would be
        // ambiguous and the label changes to the date. Six days back, in the row above, it is
        // still clear.
        QTest::newRow("seven days") << QDateTime(QDate(2026, 3, 11), QTime(9, 5), berlin) << "Mar 11, 9:05 AM"
                                    << "Wednesday, Mar 11";
        // A time ahead of now gets the plain date, not a weekday, although it is only one day
        // away.
        QTest::newRow("future") << QDateTime(QDate(2026, 3, 19), QTime(9, 5), berlin) << "Mar 19, 9:05 AM"
                                << "Thursday, Mar 19";
    }
    void timeLabels()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, label);
        QFETCH(QString, header);
        const QTimeZone berlin("Europe/Berlin");
        // In UTC this is 23:01 on March 17. Both times are passed in as UTC, so a function that
        // took the day before converting to Berlin would put "today" on the wrong date.
        const QDateTime now(QDate(2026, 3, 18), QTime(0, 1), berlin);
        // Language and country are fixed, so the 12-hour clock and the month names do not follow
        // the machine's settings.
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        // The platform's short time may use a narrow no-break space before AM/PM.
        QString got = GroupsCopy::timeLabel(at.toUTC(), now.toUTC(), berlin, english);
        got.replace(QChar(0x202F), QLatin1Char(' '));
        QCOMPARE(got, label);
        QCOMPARE(GroupsCopy::dayHeader(at.toUTC(), now.toUTC(), berlin, english), header);
        // A locale whose short style carries seconds still shows hours and minutes only.
        const QString plain = GroupsCopy::timeLabel(at.toUTC(), now.toUTC(), berlin, QLocale::c());
        // The last five characters must be the Berlin time as HH:mm. If seconds were shown, they
        // would end up among those five and the comparison would fail.
        QCOMPARE(plain.right(5), at.toTimeZone(berlin).time().toString(QStringLiteral("HH:mm")));
    }
};

VEZARU_TEST_MAIN(TestGroupText)
#include "tst_grouptext.moc"
