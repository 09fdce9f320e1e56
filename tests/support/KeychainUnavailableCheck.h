#pragma once
#include "TaskWait.h"
#include "session/KeychainSecretStore.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

// With no Secret Service reachable, reads give none and writes fail, and no
// secret lands in a plain file anywhere under the home folder.
class KeychainUnavailableCheck : public QObject
{
    Q_OBJECT
public:
    explicit KeychainUnavailableCheck(const QString &home) : m_home(home) { }

private Q_SLOTS:
    void failsClosed()
    {
        KeychainSecretStore store(QStringLiteral("app.vezaru.mac.test.unavailable"));
        QCOMPARE(awaitTask(store.write(QStringLiteral("session.v1"), "s3cret-bytes")), false);
        QCOMPARE(awaitTask(store.read(QStringLiteral("session.v1"))), std::optional<QByteArray>());
        awaitTask(store.remove(QStringLiteral("session.v1")));

        QDirIterator files(m_home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray content = file.readAll();
            QVERIFY2(!content.contains("s3cret") && !content.contains(QByteArray("s3cret-bytes").toBase64()),
                     qPrintable(file.fileName()));
        }
    }

private:
    QString m_home;
};

// Before anything touches D-Bus: a session bus that does not exist and a
// throw-away home where a plain-file fallback would write.
inline int runKeychainUnavailableCheck(int argc, char *argv[], const QByteArray &desktop, const QByteArray &kdeVersion)
{
    QTemporaryDir home;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.path().toUtf8() + "/no-bus");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.path().toUtf8() + "/config");
    qputenv("XDG_DATA_HOME", home.path().toUtf8() + "/data");
    qputenv("XDG_CURRENT_DESKTOP", desktop);
    if (kdeVersion.isEmpty())
        qunsetenv("KDE_SESSION_VERSION");
    else
        qputenv("KDE_SESSION_VERSION", kdeVersion);
    qunsetenv("DISPLAY");
    QCoreApplication app(argc, argv);
    KeychainUnavailableCheck test(home.path());
    return QTest::qExec(&test, argc, argv);
}
