/*
 * Checks small rules about the device and its settings: the ladder of text sizes, when the
 * biometric lock applies, how a device name is cleaned and how text is hashed. Many cases are
 * plain calls fed from tables. The two persistence cases write an INI file in a temporary
 * directory and open it again with a second QSettings, so the person's own settings stay
 * untouched.
 */
#include "TestMain.h"
#include "base/Hashing.h"
#include "base/TextScale.h"
#include "devices/LockPolicy.h"
#include "session/DeviceName.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

class TestDeviceRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows imply the steps 1.0, 1.15, 1.3, 1.5 and 1.75. A value is snapped to the nearest
    // step before moving, so 1.05 becomes 1.0 and grows to 1.15, and 1.74 becomes 1.75 and can't
    // grow.
    void textScaleSteps_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("nearest");
        QTest::addColumn<double>("larger");
        QTest::addColumn<double>("smaller");
        QTest::addColumn<bool>("canGrow");
        QTest::addColumn<bool>("canShrink");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("zero") << 0.0 << 1.0 << 1.15 << 1.0 << true << false;
        QTest::newRow("1.05 snaps down") << 1.05 << 1.0 << 1.15 << 1.0 << true << false;
        QTest::newRow("1.2") << 1.2 << 1.15 << 1.3 << 1.0 << true << true;
        // 1.625 is exactly halfway between 1.5 and 1.75, and all three are exact in binary, so the
        // tie is real and not settled by rounding.
        QTest::newRow("tie keeps smaller") << 1.625 << 1.5 << 1.75 << 1.3 << true << true;
        QTest::newRow("1.74") << 1.74 << 1.75 << 1.75 << 1.5 << false << true;
        QTest::newRow("nine") << 9.0 << 1.75 << 1.75 << 1.5 << false << true;
        // An infinite value goes back to 1.0, where a merely large one such as 9 is held at 1.75.
        QTest::newRow("infinity") << inf << 1.0 << 1.15 << 1.0 << true << false;
        QTest::newRow("nan") << nan << 1.0 << 1.15 << 1.0 << true << false;
    }
    void textScaleSteps()
    {
        QFETCH(double, value);
        QFETCH(double, nearest);
        QFETCH(double, larger);
        QFETCH(double, smaller);
        QFETCH(bool, canGrow);
        QFETCH(bool, canShrink);
        QCOMPARE(TextScale::nearest(value), nearest);
        QCOMPARE(TextScale::larger(value), larger);
        QCOMPARE(TextScale::smaller(value), smaller);
        QCOMPARE(TextScale::canGrow(value), canGrow);
        QCOMPARE(TextScale::canShrink(value), canShrink);
    }

    void textScalePersists()
    {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("prefs.ini"), QSettings::IniFormat);
        QCOMPARE(TextScale::load(settings), 1.0); // nothing stored
        // store returns the step it kept, not the value it was given. 1.4 lies about midway
        // between 1.3 and 1.5 and goes down.
        QCOMPARE(TextScale::store(settings, 1.4), 1.3);
        settings.sync();
        QSettings reread(dir.filePath("prefs.ini"), QSettings::IniFormat);
        QCOMPARE(TextScale::load(reread), 1.3);
        reread.setValue(TextScale::key, QStringLiteral("large"));
        QCOMPARE(TextScale::load(reread), 1.0); // not a number
        // Written past store, so the settings really hold an unsnapped value; 1.6 is 0.1 from 1.5
        // and 0.15 from 1.75.
        reread.setValue(TextScale::key, 1.6);
        QCOMPARE(TextScale::load(reread), 1.5); // snapped on reading too
    }

    // An earlier sighting matters when biometry is out of reach for now: the lock then still
    // applies. With none enrolled or none present it doesn't bring the lock back.
    void lockPolicy_data()
    {
        QTest::addColumn<LockPolicy::Biometry>("biometry");
        QTest::addColumn<bool>("seen");
        QTest::addColumn<bool>("applies");
        using B = LockPolicy::Biometry;
        QTest::newRow("ready, never seen") << B::ready << false << true;
        QTest::newRow("out of reach, never seen") << B::unavailableNow << false << false;
        QTest::newRow("out of reach, seen before") << B::unavailableNow << true << true;
        QTest::newRow("not enrolled") << B::notEnrolled << true << false;
        QTest::newRow("none") << B::none << true << false;
    }
    void lockPolicy()
    {
        QFETCH(LockPolicy::Biometry, biometry);
        QFETCH(bool, seen);
        QFETCH(bool, applies);
        QCOMPARE(LockPolicy::applies(biometry, seen), applies);
    }

    // The result decides the lock: once biometry has been seen, unavailableNow keeps it on, while
    // notEnrolled and none turn it off. A failure with no code counts as none.
    void lockClassification()
    {
        using B = LockPolicy::Biometry;
        QCOMPARE(LockPolicy::classifyFailure(-7), B::notEnrolled);
        QCOMPARE(LockPolicy::classifyFailure(-8), B::unavailableNow);
        QCOMPARE(LockPolicy::classifyFailure(-6), B::unavailableNow);
        QCOMPARE(LockPolicy::classifyFailure(-13), B::unavailableNow);
        QCOMPARE(LockPolicy::classifyFailure(-1), B::none);
        QCOMPARE(LockPolicy::classifyFailure(std::nullopt), B::none);
    }

    void touchIDSeenPersists()
    {
        QTemporaryDir dir;
        {
            QSettings settings(dir.filePath("prefs.ini"), QSettings::IniFormat);
            QVERIFY(!LockPolicy::seen(settings));
            LockPolicy::markSeen(settings);
        }
        QSettings reread(dir.filePath("prefs.ini"), QSettings::IniFormat);
        QVERIFY(LockPolicy::seen(reread));
        // The exact key is fixed because stored settings are read by it; under another name the
        // flag would read as not seen.
        QCOMPARE(reread.allKeys(), QStringList{QStringLiteral("vezaru.touchIDSeen")});
    }

    void deviceName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cleaned");
        // Each angle bracket becomes a space and runs of blanks shrink to one, which is why "b"
        // and "/b" stay as words.
        QTest::newRow("brackets and breaks") << "  Ada's <b>Mac</b>\tBook\n"
                                             << "Ada's b Mac /b Book";
        // The zero-width space and the control character count as nothing, so no name is left and
        // the fallback is used.
        QTest::newRow("only junk") << QString::fromUtf8("  \t\u200b\x01\n ") << "Mac";
        QTest::newRow("empty") << ""
                               << "Mac";
        QTest::newRow("70 without spaces") << QString(70, u'x') << QString(60, u'x');
        // The cut at 60 leaves 59 letters and a space, so trimming has to follow the cut.
        QTest::newRow("cut ends in a space") << QString(59, u'a') + " bcdef" << QString(59, u'a');
        QTest::newRow("unicode spaces collapse")
            << QString::fromUtf8("Studio\u00a0\u2003Mac\u2028two") << "Studio Mac two";
        // The limit counts whole letters: the 60th is an e with a combining accent, two code
        // units, so the result is 61 units long.
        QTest::newRow("cut keeps whole letters")
            << QString(59, u'a') + QString::fromUtf8("e\u0301zz") << QString(59, u'a') + QString::fromUtf8("e\u0301");
    }
    void deviceName()
    {
        QFETCH(QString, name);
        QFETCH(QString, cleaned);
        QCOMPARE(DeviceName::clean(name, QStringLiteral("Mac")), cleaned);
    }
    void deviceNameMissing()
    {
        QCOMPARE(DeviceName::clean(std::nullopt, QStringLiteral("Mac")), QStringLiteral("Mac"));
    }

    void sha256Digests()
    {
        QCOMPARE(sha256Hex(QString()),
                 QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
        QCOMPARE(sha256Hex(QStringLiteral("abc")),
                 QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
        // UTF-8 bytes, not UTF-16.
        QCOMPARE(sha256Hex(QString::fromUtf8("\u00e9")),
                 QString::fromLatin1(QCryptographicHash::hash("\xc3\xa9", QCryptographicHash::Sha256).toHex()));
        // Hashing in pieces must equal hashing the joined text, so no separator or length is mixed
        // in and an empty piece changes nothing.
        QCryptographicHash running(QCryptographicHash::Sha256);
        sha256(running, "ab");
        sha256(running, QByteArray());
        sha256(running, "c");
        QCOMPARE(QString::fromLatin1(running.result().toHex()), sha256Hex(QStringLiteral("abc")));
    }
};

VEZARU_TEST_MAIN(TestDeviceRules)
#include "tst_devicerules.moc"
