/*
 * Checks where the data folder lies and how moveOldData lifts files out of the nested
 * Vezaru/Vezaru layouts into a single level. Each row describes a tree as sorted "path=content"
 * strings: makeFiles writes it, moveOldData runs on it twice, and filesUnder turns the result back
 * into strings to compare. Folders without files do not show in those strings, so they are checked
 * by path.
 */
#include "TestMain.h"
#include "store/DataFolder.h"
#include "store/SnapshotCache.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Files as "path=content" under `root`.
QStringList filesUnder(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // Giving up with this one entry makes the comparison fail with the path in its message.
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("unreadable ") + path};
        out.append(QDir(root).relativeFilePath(path) + QLatin1Char('=') + QString::fromUtf8(file.readAll()));
    }
    // The iterator promises no order. The expected lists are written sorted too, so "Vezaru/"
    // comes before "other-app/", capitals sorting first.
    out.sort();
    return out;
}

void makeFiles(const QString &root, const QStringList &files)
{
    for (const QString &entry : files) {
        // Only the first "=" splits the entry, so the content may hold more of them.
        const QString path = root + QLatin1Char('/') + entry.section(QLatin1Char('='), 0, 0);
        // Opening a file for writing does not create its folders.
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.section(QLatin1Char('='), 1).toUtf8());
    }
}

} // namespace

class TestDataFolder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneLevelUnderTheDataHome()
    {
        // Must come before the paths are asked for, or they would point at the person's real data
        // home.
        QStandardPaths::setTestModeEnabled(true);
        const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QVERIFY(!home.isEmpty());
        QCOMPARE(DataFolder::path(), home + "/Vezaru");
        QCOMPARE(SnapshotCache::defaultDirectory(), home + "/Vezaru/cache");
        QCOMPARE(DataFolder::under("/x/share/"), QStringLiteral("/x/share/Vezaru"));
    }

    // Layouts under the data home before and after the move.
    void moveOldData_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("nothing there") << QStringList() << QStringList();
        QTest::newRow("only the new place")
            << QStringList{"Vezaru/cache/c-1/goals.json=g", "Vezaru/widget-snapshot.json=w"}
            << QStringList{"Vezaru/cache/c-1/goals.json=g", "Vezaru/widget-snapshot.json=w"};
        QTest::newRow("the old nested place")
            << QStringList{"Vezaru/Vezaru/widget-snapshot.json=w",
                           "Vezaru/Vezaru/Vezaru/cache/c-1/goals.json=g",
                           "Vezaru/Vezaru/Vezaru/cache/c-1/goals.meta=m",
                           "Vezaru/Vezaru/Vezaru/reply-files/c-1/f1/a.pdf=pdf",
                           "Vezaru/Vezaru/Vezaru/offline-viewer/x=o",
                           "other-app/keep=k"}
            << QStringList{"Vezaru/cache/c-1/goals.json=g", "Vezaru/cache/c-1/goals.meta=m",
                           "Vezaru/offline-viewer/x=o",     "Vezaru/reply-files/c-1/f1/a.pdf=pdf",
                           "Vezaru/widget-snapshot.json=w", "other-app/keep=k"};
        QTest::newRow("only the old widget snapshot")
            << QStringList{"Vezaru/Vezaru/widget-snapshot.json=w"} << QStringList{"Vezaru/widget-snapshot.json=w"};
        // The cache folder is decided as a whole: the new one holds only c-2, yet the old c-1 is
        // dropped and not merged in. reply-files has no new counterpart, so the old one still
        // moves.
        QTest::newRow("the new place wins")
            << QStringList{"Vezaru/Vezaru/widget-snapshot.json=old", "Vezaru/Vezaru/Vezaru/cache/c-1/goals.json=old",
                           "Vezaru/Vezaru/Vezaru/reply-files/c-1/r=old", "Vezaru/cache/c-2/goals.json=new",
                           "Vezaru/widget-snapshot.json=new"}
            << QStringList{"Vezaru/cache/c-2/goals.json=new", "Vezaru/reply-files/c-1/r=old",
                           "Vezaru/widget-snapshot.json=new"};
    }
    void moveOldData()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QTemporaryDir home;
        makeFiles(home.path(), before);
        QVERIFY(DataFolder::moveOldData(home.path()));
        QCOMPARE(filesUnder(home.path()), after);
        // Leftover empty folders would not show in filesUnder, so the old level is checked by
        // itself.
        QVERIFY(!QFileInfo::exists(home.path() + "/Vezaru/Vezaru"));
        // A second start finds nothing more to move.
        QVERIFY(DataFolder::moveOldData(home.path()));
        QCOMPARE(filesUnder(home.path()), after);
    }

    void emptyOldFoldersGo()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.path() + "/Vezaru/Vezaru/Vezaru/cache"));
        QVERIFY(DataFolder::moveOldData(home.path()));
        QVERIFY(!QFileInfo::exists(home.path() + "/Vezaru/Vezaru"));
        // An empty cache folder is moved like a full one, not just deleted with the old level
        // around it.
        QVERIFY(QFileInfo(home.path() + "/Vezaru/cache").isDir());
    }
};

VEZARU_TEST_MAIN(TestDataFolder)
#include "tst_datafolder.moc"
