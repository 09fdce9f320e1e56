/*
 * Pins the client's checks on identifiers, task drafts and helper names, along with the way a
 * helper draft draws and keeps its name. The table-driven tests feed one value per row and sit
 * close to the limits, so an accepted value often has a refused neighbour that differs by a single
 * character. The draft tests pass their own picker function in place of chance, which makes each
 * drawn name predictable. Strict checks and forgiving ones stand side by side here: identifiers
 * and dates are refused over a stray blank, while titles and typed names are trimmed first.
 */
#include "TestMain.h"
#include "groups/GroupAgentDraft.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupTaskDraft.h"
#include "groups/TeamIds.h"

#include <QTest>

// Identifier formats, the task draft check, the due day rule and the helper
// name rule: everything the client refuses before it calls the service.
class TestGroupChecks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The newline rows recur for each kind because a "$" in a regular expression also matches just
    // before a final newline. A pattern anchored that way would let "42\n" through as a message
    // id.
    void identifiers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        // Twelve lower-case letters or digits follow the prefix. The rows with 11 and 13
        // characters hold the length from both sides.
        QTest::newRow("group") << "group"
                               << "g-abc123def456" << true;
        QTest::newRow("group capital") << "group"
                                       << "g-Abc123def456" << false;
        QTest::newRow("group 11") << "group"
                                  << "g-abc123def45" << false;
        QTest::newRow("group 13") << "group"
                                  << "g-abc123def4567" << false;
        QTest::newRow("group other prefix") << "group"
                                            << "p-abc123def456" << false;
        QTest::newRow("group trailing newline") << "group"
                                                << "g-abc123def456\n"
                                                << false;
        QTest::newRow("group leading newline") << "group"
                                               << "\ng-abc123def456" << false;
        QTest::newRow("group trailing blank") << "group"
                                              << "g-abc123def456 " << false;
        QTest::newRow("group path") << "group"
                                    << "g-abc123def456/../x" << false;
        QTest::newRow("group query") << "group"
                                     << "g-abc123def456?x=1" << false;
        QTest::newRow("group dot dot") << "group"
                                       << "../g-abc123def4" << false;
        // The last character is an Arabic-Indic digit, a digit to Unicode but not ASCII. The
        // length is right at twelve, so only a check limited to ASCII digits refuses it.
        QTest::newRow("group unicode digit") << "group" << QString::fromUtf8("g-abc123def45\u0663") << false;
        QTest::newRow("group empty") << "group"
                                     << "" << false;
        QTest::newRow("person") << "person"
                                << "p-0123456789az" << true;
        // The right length with the group prefix: person and group ids differ in that one letter
        // and must not pass for each other.
        QTest::newRow("person as group") << "person"
                                         << "g-0123456789az" << false;
        QTest::newRow("person newline") << "person"
                                        << "p-0123456789az\n"
                                        << false;
        QTest::newRow("message 1") << "message"
                                   << "1" << true;
        // Fifteen digits is the longest number accepted. Zero, a leading zero and a sign are
        // refused, so a message id has one spelling only.
        QTest::newRow("message 15 digits") << "message"
                                           << "123456789012345" << true;
        QTest::newRow("message 16 digits") << "message"
                                           << "1234567890123456" << false;
        QTest::newRow("message 0") << "message"
                                   << "0" << false;
        QTest::newRow("message leading zero") << "message"
                                              << "012" << false;
        QTest::newRow("message minus") << "message"
                                       << "-1" << false;
        QTest::newRow("message newline") << "message"
                                         << "42\n"
                                         << false;
        QTest::newRow("helper") << "helper"
                                << "a0123456789" << true;
        QTest::newRow("helper capital") << "helper"
                                        << "A0123456789" << false;
        QTest::newRow("helper 9") << "helper"
                                  << "a012345678" << false;
        // Ten characters follow the prefix as required, so it is the capital letters alone that
        // make this fail.
        QTest::newRow("helper upper hex") << "helper"
                                          << "a01234567AB" << false;
        QTest::newRow("helper newline") << "helper"
                                        << "a0123456789\n"
                                        << false;
        QTest::newRow("task") << "task"
                              << "tabcdef0123" << true;
        // Again the length is right; "g" is the first letter past the hexadecimal range.
        QTest::newRow("task g") << "task"
                                << "tabcdef012g" << false;
        QTest::newRow("task newline") << "task"
                                      << "tabcdef0123\n"
                                      << false;
        // Goal ids have no fixed prefix or length: capitals, digits, "_" and "-" are accepted,
        // from one character up to 64.
        QTest::newRow("goal") << "goal"
                              << "goal_2026-Q4" << true;
        QTest::newRow("goal 64") << "goal" << QString(64, QLatin1Char('x')) << true;
        QTest::newRow("goal 65") << "goal" << QString(65, QLatin1Char('x')) << false;
        QTest::newRow("goal slash") << "goal"
                                    << "a/b" << false;
        QTest::newRow("goal empty") << "goal"
                                    << "" << false;
        QTest::newRow("goal newline") << "goal"
                                      << "g1\n"
                                      << false;
        // "%2F" is an encoded slash, so decoding this text would give "g/1", which has the same
        // form as the refused "a/b".
        QTest::newRow("goal percent") << "goal"
                                      << "g%2F1" << false;
    }
    // The kind column selects the check, and a new kind needs a branch here. An unknown kind has
    // to fail outright: "got" starts as false, so a misspelt kind would otherwise pass in every
    // row that expects a refusal.
    void identifiers()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        bool got = false;
        if (kind == "group")
            got = TeamIds::isGroupId(text);
        else if (kind == "person")
            got = TeamIds::isPersonId(text);
        else if (kind == "message")
            got = TeamIds::isMessageId(text);
        else if (kind == "helper")
            got = TeamIds::isHelperId(text);
        else if (kind == "task")
            got = TeamIds::isTaskId(text);
        else if (kind == "goal")
            got = TeamIds::isGoalId(text);
        else
            QFAIL("unknown kind");
        QCOMPARE(got, valid);
    }

    // Lengths follow what the user sees rather than code units. One family emoji in the table is
    // three emoji of two UTF-16 units each plus two joiners, 8 units in all, so 140 of them take
    // 1,120 units and still fit a title limit of 140.
    void taskDraftCheck_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("assignee");
        QTest::addColumn<QString>("due");
        QTest::addColumn<int>("check");
        const QString who = QStringLiteral("p-abcdefabcdef");
        const QString t140(140, QLatin1Char('t'));
        using C = GroupTaskDraft::Check;
        // The due day is optional: an empty text is accepted, and only a text that is present has
        // to be a proper date.
        QTest::newRow("ok") << "Book the hall"
                            << "" << who << "" << int(C::ok);
        QTest::newRow("ok with day") << "Book"
                                     << "d" << who << "2026-10-07" << int(C::ok);
        QTest::newRow("blank title") << " \n\t "
                                     << "" << who << "" << int(C::emptyTitle);
        // Two things are wrong here, and the title is reported first. The order of the checks
        // decides which message the user gets.
        QTest::newRow("blank title and no assignee") << ""
                                                     << ""
                                                     << ""
                                                     << "" << int(C::emptyTitle);
        QTest::newRow("title 140") << t140 << "" << who << "" << int(C::ok);
        // Blanks around the title do not count: 143 characters are typed, 140 remain after
        // trimming.
        QTest::newRow("title 140 with blanks") << "  " + t140 + "\n"
                                               << "" << who << "" << int(C::ok);
        QTest::newRow("title 141") << t140 + "t"
                                   << "" << who << "" << int(C::titleTooLong);
        // 140 family emoji are 140 characters as seen, though far more code units.
        QTest::newRow("title 140 emoji")
            << QString::fromUtf8("\U0001F468\u200D\U0001F469\u200D\U0001F467").repeated(140) << "" << who << ""
            << int(C::ok);
        QTest::newRow("details 2000") << "T" << QString(2000, QLatin1Char('d')) << who << "" << int(C::ok);
        QTest::newRow("details 2001") << "T" << QString(2001, QLatin1Char('d')) << who << "" << int(C::detailsTooLong);
        // Unlike the title, the details are measured as typed, so 2001 blanks are too long rather
        // than empty.
        QTest::newRow("details blanks count")
            << "T" << QString(2001, QLatin1Char(' ')) << who << "" << int(C::detailsTooLong);
        // The assignee is not trimmed either. It has to be a person id exactly, so a blank, a
        // newline or a helper's id all count as no assignee.
        QTest::newRow("assignee leading blank") << "T"
                                                << ""
                                                << " " + who << "" << int(C::noAssignee);
        QTest::newRow("assignee trailing newline") << "T"
                                                   << "" << who + "\n"
                                                   << "" << int(C::noAssignee);
        QTest::newRow("assignee helper") << "T"
                                         << ""
                                         << "a0123456789"
                                         << "" << int(C::noAssignee);
        // Month and day need two digits each, even though 2026-1-7 names a real day.
        QTest::newRow("one-digit month and day") << "T"
                                                 << "" << who << "2026-1-7" << int(C::badDate);
        // The right shape is not enough, the day must exist in the calendar. The leap day rows
        // make the same point: 2028 has a 29 February and 2027 does not.
        QTest::newRow("30 February") << "T"
                                     << "" << who << "2026-02-30" << int(C::badDate);
        QTest::newRow("month 13") << "T"
                                  << "" << who << "2026-13-01" << int(C::badDate);
        QTest::newRow("day 00") << "T"
                                << "" << who << "2026-10-00" << int(C::badDate);
        QTest::newRow("day with newline") << "T"
                                          << "" << who << "2026-10-07\n"
                                          << int(C::badDate);
        QTest::newRow("day with blank") << "T"
                                        << "" << who << " 2026-10-07" << int(C::badDate);
        QTest::newRow("leap day") << "T"
                                  << "" << who << "2028-02-29" << int(C::ok);
        QTest::newRow("not leap") << "T"
                                  << "" << who << "2027-02-29" << int(C::badDate);
    }
    void taskDraftCheck()
    {
        QFETCH(QString, title);
        QFETCH(QString, details);
        QFETCH(QString, assignee);
        QFETCH(QString, due);
        QFETCH(int, check);
        const GroupTaskDraft draft{title, details, assignee, due};
        // Compared as int because the table carries the expected result in an int column.
        QCOMPARE(int(draft.check()), check);
    }

    void checkTexts()
    {
        using C = GroupTaskDraft::Check;
        // An accepted draft has no message, so the text is empty. The two length messages spell
        // out 140 and 2,000, and must change together with the limits the draft applies.
        QCOMPARE(GroupAgentsCopy::text(C::ok), QString());
        QCOMPARE(GroupAgentsCopy::text(C::emptyTitle), QStringLiteral("Give the task a short title."));
        QCOMPARE(GroupAgentsCopy::text(C::titleTooLong), QStringLiteral("Keep the title to 140 characters."));
        QCOMPARE(GroupAgentsCopy::text(C::detailsTooLong), QStringLiteral("Keep the details to 2,000 characters."));
        QCOMPARE(GroupAgentsCopy::text(C::noAssignee), QStringLiteral("Choose who it is for."));
        QCOMPARE(GroupAgentsCopy::text(C::badDate),
                 QStringLiteral("Write the date as year, month, day, for example 2026-10-07."));
    }

    // The accepted form is an ASCII capital followed by lower-case letters, where an apostrophe or
    // hyphen may stand between them, with 2 to 16 characters in total. A capital further in is
    // refused, which is why "Ann-marie" passes and "Mary-Jo" does not.
    void helperNames_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::newRow("Ed") << "Ed" << true;
        QTest::newRow("O'hara") << "O'hara" << true;
        QTest::newRow("Ann-marie") << "Ann-marie" << true;
        QTest::newRow("trimmed") << "  Ada  " << true;
        QTest::newRow("A") << "A" << false;
        // "Annabelle" has 9 characters, the hyphen 1 and "louisex" 7, which makes 17. The next row
        // drops the "x" and lands on the limit of 16.
        QTest::newRow("17 characters") << "Annabelle-louisex" << false;
        QTest::newRow("16 characters") << "Annabelle-louise" << true;
        QTest::newRow("McKay") << "McKay" << false;
        QTest::newRow("Mary-Jo") << "Mary-Jo" << false;
        QTest::newRow("space") << "Jo Jo" << false;
        QTest::newRow("accent") << QString::fromUtf8("Zo\u00EB") << false;
        QTest::newRow("lower first") << "ada" << false;
        QTest::newRow("digit") << "Ada2" << false;
        QTest::newRow("inner newline") << "Ada\nBob" << false;
    }
    void helperNames()
    {
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        // The constructor draws a name at once and so needs a picker. The drawn name has no part
        // in this test, because each row types a name of its own.
        GroupAgentDraft draft(GroupAgentKind::blank, [](int) { return 0; });
        draft.typed = typed;
        QCOMPARE(draft.check() == GroupAgentDraft::Check::ok, ok);
    }

    // The bare rule takes the text as it is. Trimming belongs to the draft, so a caller that uses
    // the rule directly has to trim first if blanks are to be forgiven.
    void isValidNameDoesNotTrim()
    {
        QVERIFY(GroupAgentsCopy::isValidName(QStringLiteral("Zippy")));
        QVERIFY(!GroupAgentsCopy::isValidName(QStringLiteral(" Zippy")));
        QVERIFY(!GroupAgentsCopy::isValidName(QStringLiteral("Zippy\n")));
    }

    // The picker is not trusted to stay within the pool: 99 and -3 must both still yield a name.
    // For -3 it is "Bubbles", the name that index 0 gives in draftKindChange.
    void draftDrawsAndRolls()
    {
        GroupAgentDraft high(GroupAgentKind::social, [](int) { return 99; });
        QCOMPARE(high.rolled, QStringLiteral("Sprout"));
        GroupAgentDraft low(GroupAgentKind::social, [](int) { return -3; });
        QCOMPARE(low.rolled, QStringLiteral("Bubbles"));
        QCOMPARE(low.autonomy, AgentAutonomy(AgentAutonomy::taps));
        QVERIFY(low.typed.isEmpty());

        // A reroll must not return the name already shown, so the picker is offered 11 places, the
        // pool of 12 less the current name. The loop tries each answer from 0 to 10, because a
        // slip in skipping the current name might show at one index only.
        int offered = 0;
        for (int i = 0; i < 11; ++i) {
            // Each round starts from a fresh copy that holds "Bubbles". Rerolling one draft over
            // and over could rightly come back to that name, and the check below would then fail.
            GroupAgentDraft draft = low;
            draft.reroll([&](int n) {
                offered = n;
                return i;
            });
            QCOMPARE(offered, 11);
            QVERIFY(draft.rolled != QStringLiteral("Bubbles"));
        }
    }

    void draftKindChange()
    {
        GroupAgentDraft draft(GroupAgentKind::social, [](int) { return 0; });
        draft.typed = QStringLiteral("Ada");
        // Setting the kind it already has must leave the draft alone. The flag proves that the
        // picker was not even called, which an unchanged name could not show, since index 0 would
        // draw "Bubbles" again.
        bool picked = false;
        draft.setKind(GroupAgentKind::social, [&](int) {
            picked = true;
            return 0;
        });
        QVERIFY(!picked);
        QCOMPARE(draft.rolled, QStringLiteral("Bubbles"));
        // A real change of kind draws a new name from the new kind's pool, while the typed name
        // and the autonomy carry over.
        draft.setKind(GroupAgentKind::project, [](int) { return 4; });
        QCOMPARE(draft.kind, GroupAgentKind(GroupAgentKind::project));
        QVERIFY(GroupAgentKind(GroupAgentKind::project).names().contains(draft.rolled));
        QCOMPARE(draft.typed, QStringLiteral("Ada"));
        QCOMPARE(draft.autonomy, AgentAutonomy(AgentAutonomy::taps));
    }

    void draftNames()
    {
        GroupAgentDraft draft(GroupAgentKind::blank, [](int) { return 0; });
        draft.typed = QStringLiteral("  Ada  ");
        QCOMPARE(draft.name(), QStringLiteral("Ada"));
        QCOMPARE(draft.typedName(), std::optional<QString>(QStringLiteral("Ada")));
        // Blanks alone count as nothing typed. The name then falls back to the drawn one, whereas
        // typedName gives no value, so a caller can tell a chosen name from a drawn one.
        draft.typed = QStringLiteral("   ");
        QCOMPARE(draft.name(), QStringLiteral("Noodle"));
        QCOMPARE(draft.typedName(), std::nullopt);
    }

    // Drawn names must satisfy the same rule as typed ones. The size of 12 is also what the 11 in
    // draftDrawsAndRolls rests on, so a longer pool means changing both.
    void everyPoolNamePassesTheRule()
    {
        for (GroupAgentKind kind : GroupAgentKind::allCases()) {
            QCOMPARE(kind.names().size(), 12);
            // The message names the offending entry, which a plain QVERIFY in a loop would not.
            for (const QString &name : kind.names())
                QVERIFY2(GroupAgentDraft::isValidName(name), qPrintable(name));
        }
    }

    // Parsing is forgiving: case is ignored, and an unknown or absent kind becomes blank, while an
    // unknown autonomy becomes taps. In contrast, fromRaw wants the exact spelling and gives no
    // value for "Social".
    void kindAndAutonomyParse()
    {
        QCOMPARE(GroupAgentKind::parse(QStringLiteral("PROJECT")), GroupAgentKind(GroupAgentKind::project));
        QCOMPARE(GroupAgentKind::parse(QStringLiteral("Mentor")), GroupAgentKind(GroupAgentKind::blank));
        QCOMPARE(GroupAgentKind::parse(std::nullopt), GroupAgentKind(GroupAgentKind::blank));
        QCOMPARE(GroupAgentKind::fromRaw(QStringLiteral("Social")), std::nullopt);
        QCOMPARE(AgentAutonomy::parse(QStringLiteral("AUTO")), AgentAutonomy(AgentAutonomy::automatic));
        QCOMPARE(AgentAutonomy::parse(QStringLiteral("self")), AgentAutonomy(AgentAutonomy::taps));
        // The raw text is "auto", not the enumerator's name.
        QCOMPARE(AgentAutonomy(AgentAutonomy::automatic).rawValue(), QStringLiteral("auto"));
    }
};

VEZARU_TEST_MAIN(TestGroupChecks)
#include "tst_groupchecks.moc"
