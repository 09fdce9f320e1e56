// An invitation row as typed: whether it is blank, and the name it sends (the
// typed one, or one made from the address's local part).
#include "TestMain.h"
#include "groups/InviteDraft.h"

#include <QTest>

class TestInviteDraft : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QString>("resolved");
        QTest::newRow("empty") << ""
                               << "" << true << "";
        // Tabs and line breaks count as nothing typed, so both fields must be trimmed before they
        // are judged.
        QTest::newRow("white space and line breaks") << " \t"
                                                     << "\n " << true << "";
        QTest::newRow("typed name wins") << "  Kim Lee \n"
                                         << "blue.river@example.com" << false << "Kim Lee";
        QTest::newRow("name without address") << "Kim"
                                              << "" << false << "Kim";
        QTest::newRow("dots") << ""
                              << "blue.river@example.com" << false << "Blue River";
        // A name of one space does not count as typed, so the address is used. Underscore and plus
        // part words just as dots do, which keeps the tag as a third word.
        QTest::newRow("mixed separators") << " "
                                          << "first_last+tag@x.org" << false << "First Last Tag";
        QTest::newRow("runs of separators") << ""
                                            << "a..b--c@x" << false << "A B C";
        // Only the first letter of a word is raised. Lowering the others would give "Mcdonald".
        QTest::newRow("rest kept as typed") << ""
                                            << "mcDonald@x" << false << "McDonald";
        // Cutting at the first at sign would leave an empty local part and so no name at all.
        QTest::newRow("leading at signs") << ""
                                          << "@@ada@x" << false << "Ada";
        // A row can be filled in and still resolve to an empty name, so an empty name does not
        // imply a blank row.
        QTest::newRow("only separators") << ""
                                         << "._@x" << false << "";
        // This letter takes two QChars in a QString, so raising the first QChar alone would leave
        // it unchanged.
        QTest::newRow("letter beyond the basic plane") << "" << QString::fromUtf8("\U00010428ave.\U00010429ee@x")
                                                       << false << QString::fromUtf8("\U00010400ave \U00010401ee");
        QTest::newRow("emoji first") << "" << QString::fromUtf8("\U0001F600.sun@x") << false
                                     << QString::fromUtf8("\U0001F600 Sun");
        // The accent is a code point of its own and must stay behind the raised letter.
        QTest::newRow("combining mark") << "" << QString::fromUtf8("e\u0301mile@x") << false
                                        << QString::fromUtf8("E\u0301mile");
    }
    void rows()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(bool, blank);
        QFETCH(QString, resolved);
        InviteDraft draft;
        draft.name = name;
        draft.email = email;
        QCOMPARE(draft.isBlank(), blank);
        QCOMPARE(draft.resolvedName(), resolved);
    }
};

VEZARU_TEST_MAIN(TestInviteDraft)
#include "tst_invitedraft.moc"
