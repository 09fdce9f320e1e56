// The libraries only a dictation needs (the sound library, the recogniser and
// the maths libraries under it) are mapped on the first dictation, not with
// the core: a start does not pay for them.
#include "TestMain.h"
#include "voice/Microphone.h"

#include <QFile>

class TestVoiceLibrary : public QObject
{
    Q_OBJECT

    static bool mapped(const QByteArray &library)
    {
        const QByteArray path = "/" + library;
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(path);
    }

private Q_SLOTS:
    void theDictationLibrariesComeWithTheFirstDictation()
    {
        const QByteArrayList libraries{"libQt6Multimedia.so", "libpocketsphinx.so", "libsphinxbase.so",
                                       "libblas.so"};
        for (const QByteArray &library : libraries)
            QVERIFY2(!mapped(library), library.constData());

        const AudioOpening opening = Microphone::open(QByteArrayLiteral("no-such-input"));
        QCOMPARE(opening.failure, AudioFailure::NoDevice);
        QVERIFY(mapped("libQt6Multimedia.so"));
    }
};

VEZARU_TEST_MAIN(TestVoiceLibrary)
#include "tst_voicelibrary.moc"
