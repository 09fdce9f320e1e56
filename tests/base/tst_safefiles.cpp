// Whole-file writes that never leave a cut-off file behind, owner-only
// folders, and the folder-free piece of an outside file name.
#include "TestMain.h"
#include "base/SafeFiles.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Permission bits without the duplicated "user" flags Qt adds for the current user.
QFile::Permissions modeOf(const QString &path)
{
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo(path).permissions() & all;
}

constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;

} // namespace

class TestSafeFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writesAndReplaces()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("a.bin"));
        QVERIFY(SafeFiles::writeWhole(path, "first"));
        QCOMPARE(readFile(path), QByteArray("first"));
        QVERIFY(SafeFiles::writeWhole(path, "second, longer"));
        QCOMPARE(readFile(path), QByteArray("second, longer"));
        QVERIFY(SafeFiles::writeWhole(path, QByteArray()));
        QCOMPARE(QFileInfo(path).size(), 0);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.bin")});
    }

    // The asked-for mode wins over both the umask and the mode of the file replaced.
    void ownerOnlyFile()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("secret"));
        {
            QFile open(path);
            QVERIFY(open.open(QIODevice::WriteOnly));
            open.write("old");
        }
        QVERIFY(QFile::setPermissions(path, kOwnerFile | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner));
        QVERIFY(SafeFiles::writeWhole(path, "new", kOwnerFile));
        QCOMPARE(modeOf(path), kOwnerFile);
        QCOMPARE(readFile(path), QByteArray("new"));
    }

    // A write the disk cuts short fails and leaves the old file (or none) in
    // place, with no temporary file behind. The small write sits in Qt's buffer
    // until the final flush; the large one goes to the disk at once.
    void cutShortWriteKeepsTheOldFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QByteArray>("before");
        QTest::newRow("buffered, no old file") << 4096 << QByteArray();
        QTest::newRow("buffered, old file") << 4096 << QByteArray("old");
        QTest::newRow("unbuffered, no old file") << 100'000 << QByteArray();
        QTest::newRow("unbuffered, old file") << 100'000 << QByteArray("old");
    }
    void cutShortWriteKeepsTheOldFile()
    {
        QFETCH(int, size);
        QFETCH(QByteArray, before);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("reply.pdf"));
        if (!before.isEmpty())
            QVERIFY(SafeFiles::writeWhole(path, before));
        {
            const FileSizeLimit limit(1024);
            QVERIFY(limit.isActive());
            QVERIFY(!SafeFiles::writeWhole(path, QByteArray(size, 'x'), kOwnerFile));
        }
        QCOMPARE(QFileInfo::exists(path), !before.isEmpty());
        QCOMPARE(readFile(path), before);
        const QStringList left = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, before.isEmpty() ? QStringList() : QStringList{QStringLiteral("reply.pdf")});
    }

    void unwritablePlaces()
    {
        QTemporaryDir tmp;
        // The target is a folder, or its folder is missing.
        QVERIFY(QDir().mkdir(tmp.filePath(QStringLiteral("folder"))));
        QVERIFY(!SafeFiles::writeWhole(tmp.filePath(QStringLiteral("folder")), "x"));
        QVERIFY(!SafeFiles::writeWhole(tmp.filePath(QStringLiteral("missing/x")), "x"));
        QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("missing"))));
    }

    void makesEveryMissingFolderOwnerOnly()
    {
        QTemporaryDir tmp;
        const QString existing = tmp.filePath(QStringLiteral("there"));
        QVERIFY(QDir().mkdir(existing));
        QVERIFY(QFile::setPermissions(existing, kOwnerFolder | QFile::ReadGroup | QFile::ExeGroup));
        // Written untidily on purpose: a doubled and a trailing separator.
        QVERIFY(SafeFiles::makeFolders(existing + QStringLiteral("//a/b/c/")));
        for (const char *folder : {"/a", "/a/b", "/a/b/c"})
            QCOMPARE(modeOf(existing + QLatin1String(folder)), kOwnerFolder);
        // A folder that was there keeps its mode.
        QCOMPARE(modeOf(existing), kOwnerFolder | QFile::ReadGroup | QFile::ExeGroup);
        // Again: nothing to make is no failure.
        QVERIFY(SafeFiles::makeFolders(existing + QStringLiteral("/a/b/c")));
    }

    void folderBlockedByAFile()
    {
        QTemporaryDir tmp;
        const QString file = tmp.filePath(QStringLiteral("file"));
        QVERIFY(SafeFiles::writeWhole(file, "x"));
        QVERIFY(!SafeFiles::makeFolders(file));
        QVERIFY(!SafeFiles::makeFolders(file + QStringLiteral("/below")));
        QCOMPARE(readFile(file), QByteArray("x"));
    }

    void lastNamePiece_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("piece");
        QTest::newRow("plain") << "report.pdf"
                               << "report.pdf";
        QTest::newRow("unix folders") << "/home/ada/report.pdf"
                                      << "report.pdf";
        QTest::newRow("windows folders") << "C:\\Users\\ada\\report.pdf"
                                         << "report.pdf";
        QTest::newRow("mixed") << "a/b\\c.pdf"
                               << "c.pdf";
        QTest::newRow("trailing separators") << "a/b//\\"
                                             << "b";
        QTest::newRow("climbing kept as a piece") << "../.."
                                                  << "..";
        QTest::newRow("only separators") << "/\\/"
                                         << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("spaces kept") << "dir/ my file "
                                     << " my file ";
    }
    void lastNamePiece()
    {
        QFETCH(QString, name);
        QFETCH(QString, piece);
        QCOMPARE(SafeFiles::lastNamePiece(name), piece);
    }
};

VEZARU_TEST_MAIN(TestSafeFiles)
#include "tst_safefiles.moc"
