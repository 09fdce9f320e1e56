/*
 * Checks that an APIError turns into the exact sentence a person reads in three places: group
 * calls in general, a message that was not sent, and helper or task calls. A table gives each
 * error its three expected sentences, and one test body runs once per row and compares all three
 * lookups. A second test samples the full list of helper texts for gaps and for key sentences.
 * Sentences are compared word for word, so a change of wording has to be made here as well.
 */
#include "TestMain.h"
#include "groups/GroupAgentsCopy.h"
#include "groups/GroupsCopy.h"
#include "net/APIError.h"

#include <QTest>

// Lets a QVariant hold an APIError, which the table column and QFETCH both need. It has to stand
// at global scope, ahead of the class that uses it.
Q_DECLARE_METATYPE(APIError)

// The sentence each failed groups, chat, helper or task call shows.
class TestGroupCopy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this table with groupsSentences() through the _data suffix, so the two must be
    // renamed together.
    void groupsSentences_data()
    {
        // The values streamed into a row follow the order of these columns, and QFETCH finds them
        // by the same names.
        QTest::addColumn<APIError>("error");
        QTest::addColumn<QString>("general");
        QTest::addColumn<QString>("unsent");
        QTest::addColumn<QString>("helpers");
        const QString didNot = QStringLiteral("That did not go through. Try again.");
        const QString notSent = QStringLiteral("Not sent. Tap Try again.");
        // The text of a conflict shows as it is in two places, but a failed send keeps its own
        // sentence.
        QTest::newRow("conflict with text") << APIError::conflict("Moved.") << "Moved." << notSent << "Moved.";
        QTest::newRow("conflict empty") << APIError::conflict() << didNot << notSent << didNot;
        // Text that comes with a rejection reaches all three places, the send sentence included,
        // unlike the conflict above.
        QTest::newRow("rejected with text") << APIError::rejected("forbidden", "Not now") << "Not now"
                                            << "Not now"
                                            << "Not now";
        QTest::newRow("rejected empty") << APIError::rejected("name-conflict") << didNot << notSent << didNot;
        // With a code and no text, the general and send sentences fall back to their defaults,
        // while helpers choose a sentence by code.
        QTest::newRow("forbidden") << APIError::rejected("forbidden") << didNot << notSent
                                   << "You cannot do that in this group.";
        QTest::newRow("http403") << APIError::rejected("http403") << didNot << notSent
                                 << "You cannot do that in this group.";
        QTest::newRow("http404") << APIError::rejected("http404") << didNot << notSent
                                 << "That is not there any more. It may have been removed.";
        QTest::newRow("bad-id") << APIError::rejected("bad-id") << didNot << notSent
                                << "That is not there any more. It may have been removed.";
        QTest::newRow("unavailable") << APIError::rejected("unavailable") << didNot << notSent
                                     << "Helpers are not available here yet.";
        QTest::newRow("server") << APIError::server(502) << "Vezaru had a problem on its side. Try again in a minute."
                                << notSent << "Vezaru had a problem on its side. Try again in a minute.";
        QTest::newRow("decoding") << APIError::decoding("group") << didNot << notSent << didNot;
        QTest::newRow("unauthorized") << APIError::unauthorized() << "You were signed out. Sign in again to use groups."
                                      << "You were signed out. Sign in again to send."
                                      << "You were signed out. Sign in again to use groups.";
        QTest::newRow("rate") << APIError::rateLimited() << "Going a little fast. Give it a moment, then try again."
                              << "Going a little fast. Tap Try again in a moment."
                              << "Going a little fast. Give it a moment, then try again.";
        QTest::newRow("offline") << APIError::offline() << "You are offline. Try again once you are back online."
                                 << "You are offline. It will send when you tap Try again."
                                 << "You are offline. Try again once you are back online.";
        QTest::newRow("unreachable") << APIError::unreachable()
                                     << "Could not reach Vezaru just now. Try again in a moment."
                                     << "Not sent. Could not reach Vezaru."
                                     << "Could not reach Vezaru just now. Try again in a moment.";
    }
    void groupsSentences()
    {
        QFETCH(APIError, error);
        QFETCH(QString, general);
        QFETCH(QString, unsent);
        QFETCH(QString, helpers);
        // QCOMPARE leaves the function at the first mismatch, so a wrong general sentence hides
        // the other two results of that row.
        QCOMPARE(GroupsCopy::message(error), general);
        QCOMPARE(GroupsCopy::sendError(error), unsent);
        QCOMPARE(GroupAgentsCopy::message(error), helpers);
    }

    void everyTextIsThere()
    {
        const QStringList all = GroupAgentsCopy::everyText();
        // A null QString equals an empty one, so this finds a blank entry of either kind.
        QVERIFY(!all.contains(QString()));
        QVERIFY(all.contains(QStringLiteral("Due Oct 7")));
        QVERIFY(all.contains(QStringLiteral("Ask me first: Spending money")));
        QVERIFY(all.contains(QStringLiteral("You cannot do that in this group.")));
        QVERIFY(all.contains(QStringLiteral("Status unknown")));
        QVERIFY(all.contains(QStringLiteral("Anything private to one member")));
    }
};

VEZARU_TEST_MAIN(TestGroupCopy)
#include "tst_groupcopy.moc"
