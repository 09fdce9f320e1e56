/*
 * Checks that each haptic word parses from its text, holds its place in the list, maps to a
 * feedback shape and obeys the on/off switch. It then covers the events that wrap a word and the
 * timed tap patterns. Slots ending in _data fill a table, and Qt Test runs the slot of the same
 * name once per row, so row and column names must match what QFETCH asks for. The cases share no
 * state and can run in any order.
 */
#include "TestMain.h"
#include "decisions/DecisionPhase.h"
#include "devices/HapticEvent.h"
#include "devices/HapticPulse.h"
#include "devices/HapticWord.h"

#include <QSet>
#include <QTest>

// Lets the tables below carry these types, since addColumn and QFETCH pass cells through Qt's
// meta-type system.
Q_DECLARE_METATYPE(HapticKind)
Q_DECLARE_METATYPE(HapticPulse)

class TestHaptics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // One row per word, with the index pinning its position in allCases(). A word added or moved
    // there needs its row and the size check in words() changed too.
    void words_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<int>("index"); // place in the list of all words
        QTest::addColumn<HapticKind>("kind");

        const auto confirmation = HapticKind::confirmation;
        const auto celebration = HapticKind::celebration;
        QTest::newRow("press") << "press" << 0 << confirmation;
        QTest::newRow("start") << "start" << 1 << confirmation;
        QTest::newRow("saved") << "saved" << 2 << confirmation;
        QTest::newRow("undone") << "undone" << 3 << confirmation;
        QTest::newRow("failed") << "failed" << 4 << confirmation;
        QTest::newRow("handled") << "handled" << 5 << confirmation;
        QTest::newRow("select") << "select" << 6 << confirmation;
        QTest::newRow("stamp") << "stamp" << 7 << celebration;
        QTest::newRow("pulse") << "pulse" << 8 << celebration;
        QTest::newRow("setDown") << "setDown" << 9 << celebration;
    }
    // Each word parses from its own text, sits in its place, and only
    // celebrations give way to the switch.
    void words()
    {
        QFETCH(QString, raw);
        QFETCH(int, index);
        QFETCH(HapticKind, kind);

        const auto word = HapticWord::fromRaw(raw);
        // QVERIFY leaves the slot on failure, so the dereferences below are reached only when
        // parsing gave a word.
        QVERIFY(word);
        QCOMPARE(word->rawValue(), raw);
        QCOMPARE(word->kind(), kind);
        // Checked before at(), because the rows reach index 9 and a shorter list would be read out
        // of range.
        QCOMPARE(HapticWord::allCases().size(), 10);
        QCOMPARE(HapticWord::allCases().at(index), *word);
        QVERIFY(word->plays(true));
        // With the switch off, "saved" (confirmation) must still play, while "stamp" (celebration)
        // must not.
        QCOMPARE(word->plays(false), kind == HapticKind::confirmation);
    }

    // Matching is exact: case, surrounding whitespace and punctuation all count, so "setdown" does
    // not find "setDown".
    void unknownTextsGiveNoWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("capital first letter") << "Pulse";
        QTest::newRow("all lower") << "setdown";
        QTest::newRow("all upper") << "SAVED";
        QTest::newRow("leading space") << " press";
        QTest::newRow("trailing newline") << "press\n";
        QTest::newRow("punctuation") << "set_down";
        QTest::newRow("trailing dot") << "saved.";
        QTest::newRow("kind name") << "celebration";
    }
    void unknownTextsGiveNoWord()
    {
        QFETCH(QString, text);
        QVERIFY(!HapticWord::fromRaw(text));
    }

    // A set drops equal entries, so its size matches the list only if no two words compare equal.
    // A hash collision alone would not shrink it.
    void wordsHashApart()
    {
        QSet<HapticWord> seen;
        for (HapticWord word : HapticWord::allCases())
            seen.insert(word);
        QCOMPARE(seen.size(), HapticWord::allCases().size());
        QVERIFY(seen.contains(HapticWord::setDown));
    }

    void decisionWords_data()
    {
        // The decision is stored as an int and turned back by fromRaw(), so the conversion from
        // raw number is tested along with the mapping.
        QTest::addColumn<int>("feedback");
        QTest::addColumn<QString>("word");
        QTest::newRow("started") << int(DecisionFeedback::Started) << "start";
        QTest::newRow("undone") << int(DecisionFeedback::Undone) << "undone";
        QTest::newRow("already handled") << int(DecisionFeedback::AlreadyHandled) << "handled";
        // The word need not share the decision's name: Confirmed gives "saved", just as
        // AlreadyHandled gives "handled".
        QTest::newRow("confirmed") << int(DecisionFeedback::Confirmed) << "saved";
        QTest::newRow("failed") << int(DecisionFeedback::Failed) << "failed";
    }
    void decisionWords()
    {
        QFETCH(int, feedback);
        QFETCH(QString, word);
        const auto event = DecisionFeedbacks::fromRaw(feedback);
        QVERIFY(event);
        QCOMPARE(HapticWord::forDecision(*event).rawValue(), word);
    }

    // Only impacts carry a feel and a strength below full.
    void feedbackShapes()
    {
        for (HapticWord word : HapticWord::allCases()) {
            const HapticFeedback feedback = word.feedback();
            // The loop has no row names, so the message carries the word that failed.
            QVERIFY2(feedback.intensity > 0 && feedback.intensity <= 1, qPrintable(word.rawValue()));
            if (feedback.kind != HapticFeedback::impact) {
                QCOMPARE(feedback.feel, HapticFeedback::none);
                QCOMPARE(feedback.intensity, 1.0);
            } else {
                QVERIFY2(feedback.feel != HapticFeedback::none, qPrintable(word.rawValue()));
            }
        }
        const HapticFeedback press = HapticWord(HapticWord::press).feedback();
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(press, (HapticFeedback{HapticFeedback::impact, HapticFeedback::soft, 0.55}));
        QCOMPARE(HapticWord(HapticWord::saved).feedback().kind, HapticFeedback::success);
    }

    // Raising the same word twice is two events; a copy is the same event.
    void eventsAreFreshEachTime()
    {
        const HapticEvent first = HapticEvent::of(HapticWord::saved);
        const HapticEvent second = HapticEvent::of(HapticWord::saved);
        QVERIFY(!first.id.isNull());
        // Both events hold the same word, so equality has to look beyond it.
        QVERIFY(first != second);
        const HapticEvent copy = first;
        QCOMPARE(copy, first);
        // The copy keeps the id and changes only the word, so comparing ids alone would not pass.
        HapticEvent reworded = first;
        reworded.word = HapticWord::failed;
        QVERIFY(reworded != first);
    }

    void pulses_data()
    {
        QTest::addColumn<HapticPulse>("pulse");
        QTest::addColumn<int>("taps");
        QTest::addColumn<double>("last"); // offset of the last tap
        // Each row gives the number of taps and the offset of the last one: rising has three taps,
        // ending at 0.18.
        QTest::newRow("single") << HapticPulse::single() << 1 << 0.0;
        QTest::newRow("doubled") << HapticPulse::doubled() << 2 << 0.12;
        QTest::newRow("rising") << HapticPulse::rising() << 3 << 0.18;
    }
    // Named patterns start on the trigger, run forward and stay in range.
    void pulses()
    {
        QFETCH(HapticPulse, pulse);
        QFETCH(int, taps);
        QFETCH(double, last);
        // Comes first so that first() and last() are not called on an empty list.
        QCOMPARE(pulse.taps.size(), taps);
        QCOMPARE(pulse.taps.first().at, 0.0);
        QCOMPARE(pulse.taps.last().at, last);
        for (qsizetype i = 0; i < pulse.taps.size(); ++i) {
            QVERIFY(pulse.taps[i].intensity > 0 && pulse.taps[i].intensity <= 1);
            // Strictly greater, so two taps may not share an offset.
            if (i > 0)
                QVERIFY(pulse.taps[i].at > pulse.taps[i - 1].at);
        }
    }

    void pulseEquality()
    {
        QCOMPARE(HapticPulse::doubled(), HapticPulse::doubled());
        QVERIFY(HapticPulse::single() != HapticPulse::doubled());
        QVERIFY(HapticPulse::rising() != HapticPulse::doubled());
        HapticPulse swapped = HapticPulse::rising();
        // Count and offsets stay the same, so only a comparison of intensities can tell the two
        // apart. It also needs the second and third taps of rising() to differ in strength.
        std::swap(swapped.taps[1].intensity, swapped.taps[2].intensity);
        QVERIFY(swapped != HapticPulse::rising());
        QCOMPARE(HapticPulse{}, HapticPulse{});
    }
};

VEZARU_TEST_MAIN(TestHaptics)
#include "tst_haptics.moc"
