/*
 * Checks where sign-in secrets are kept, from the raw key and bytes stores up to the typed stores
 * for sessions, person tokens, pending sign-ins and Apple names. The keychain tests talk to a live
 * Secret Service and are skipped when none runs; their service names carry the process id, and
 * they delete what they wrote. The typed stores mostly run over a memory store, whose raw entries
 * the tests can read or damage behind the typed store's back. That shows both the stored form and
 * how unreadable entries are treated. Slot order matters for the first test, which needs a process
 * that has not used the keychain yet.
 */
#include "MissingDependency.h"
#include "TaskWait.h"
#include "TestMain.h"
#include "TestPrinting.h"
#include "base/Hashing.h"
#include "fakes/MemorySecretStore.h"
#include "session/AppleNameCache.h"
#include "session/KeychainSecretStore.h"
#include "session/NativePendingStore.h"
#include "session/PersonTokenStore.h"
#include "session/SecretServiceRead.h"
#include "session/SessionStore.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTest>

namespace {

// Every member is filled and differs from the others, so a member lost or swapped in the stored
// form shows up in a comparison.
Session sampleSession(const QString &token = QStringLiteral("d1.c-1.dev-1.x"))
{
    return {token,
            QStringLiteral("c-1"),
            QStringLiteral("Ada"),
            QStringLiteral("Grace"),
            QStringLiteral("Europe/Vienna"),
            QStringLiteral("dev-1"),
            QStringLiteral("https://api.vezaru.example")};
}

// Asks whether the name has an owner right now. A service that the bus could start on demand but
// has not started counts as absent. The interface pointer is checked because it can be null
// without a usable bus.
bool secretServiceRunning()
{
    const auto bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface()
        && bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.secrets")).value();
}

// A store whose writes always fail, as a keychain without a Secret Service does.
class RefusingStore : public MemorySecretStore
{
public:
    // Answers false without storing anything, while reads still work as in the memory store.
    QCoro::Task<bool> write(QString, QByteArray) override { co_return false; }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, which is what keeps the first one
// first. A slot ending in _data supplies the rows for the slot named without it.
class TestSecretStores : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // First, so that no keychain job has loaded the client before.
    void keychainWithItsClientLoadedAhead()
    {
        if (!secretServiceRunning())
            VEZARU_SKIP_MISSING("a Secret Service on the session bus (./test starts one)");
        // The jobs start while the plain thread may still be loading the client
        // or opening the bus, as at a real start; they run as without it.
        KeychainSecretStore::preloadClient();
        const QString service = QStringLiteral("app.vezaru.mac.test.ahead.%1").arg(QCoreApplication::applicationPid());
        KeychainSecretStore store(service);
        const QString key = QStringLiteral("session.v1");
        // The key does not exist yet, so the early read finds nothing. The read below must report
        // that as none, and the write after it must not be hidden by the early answer.
        store.prefetch(key);
        QCOMPARE(awaitTask(store.read(key)), std::optional<QByteArray>());
        QVERIFY(awaitTask(store.write(key, "saved")));
        // A second store holds nothing from the first, so its answer has to come from the
        // keychain.
        KeychainSecretStore again(service);
        QCOMPARE(awaitTask(again.read(key)), std::optional<QByteArray>("saved"));
        awaitTask(store.remove(key));
        QCOMPARE(awaitTask(again.read(key)), std::optional<QByteArray>());
    }

    // A second write to a key replaces the first, and a key without an entry reads as nullopt.
    void memoryStoreRoundTrip()
    {
        auto store = std::make_shared<MemorySecretStore>();
        QCOMPARE(awaitTask(store->read(QStringLiteral("a"))), std::optional<QByteArray>());
        QVERIFY(awaitTask(store->write(QStringLiteral("a"), "one")));
        QVERIFY(awaitTask(store->write(QStringLiteral("a"), "two")));
        QCOMPARE(awaitTask(store->read(QStringLiteral("a"))), std::optional<QByteArray>("two"));
        awaitTask(store->remove(QStringLiteral("a")));
        awaitTask(store->remove(QStringLiteral("a"))); // deleting nothing is fine
        QCOMPARE(awaitTask(store->read(QStringLiteral("a"))), std::optional<QByteArray>());
    }

    void keychainStore()
    {
        if (!secretServiceRunning())
            VEZARU_SKIP_MISSING("a Secret Service on the session bus (./test starts one)");
        // A service of its own so parallel runs never meet.
        const QString service = QStringLiteral("app.vezaru.mac.test.%1").arg(QCoreApplication::applicationPid());
        KeychainSecretStore store(service);
        const QString key = QStringLiteral("session.v1");
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end. It is 3 raw bytes, 13 characters of JSON and a newline, 17 in all.
        const QByteArray binary("\x00\x01\xff{\"token\":\"x\"}\n", 17);

        // A missing entry is nullopt, not an empty byte array.
        QCOMPARE(awaitTask(store.read(QStringLiteral("missing.v1"))), std::optional<QByteArray>());
        QVERIFY(awaitTask(store.write(key, "first")));
        QCOMPARE(awaitTask(store.read(key)), std::optional<QByteArray>("first"));
        QVERIFY(awaitTask(store.write(key, binary)));
        QCOMPARE(awaitTask(store.read(key)), std::optional<QByteArray>(binary));

        // Queued operations finish in the order they were asked for.
        auto w1 = store.write(key, "a");
        auto r1 = store.read(key);
        auto w2 = store.write(key, "b");
        auto r2 = store.read(key);
        // All four operations were started before the first await. The first read must still give
        // "a" although the write of "b" was already queued behind it.
        QVERIFY(awaitTask(w1));
        QCOMPARE(awaitTask(r1), std::optional<QByteArray>("a"));
        QVERIFY(awaitTask(w2));
        QCOMPARE(awaitTask(r2), std::optional<QByteArray>("b"));

        // Another store over the same service sees one item holding the last value.
        KeychainSecretStore again(service);
        QCOMPARE(awaitTask(again.read(key)), std::optional<QByteArray>("b"));

        awaitTask(store.remove(key));
        QCOMPARE(awaitTask(store.read(key)), std::optional<QByteArray>());
        // Removing an entry that is already gone must finish as well.
        awaitTask(store.remove(key));
    }

    // No check for a Secret Service is needed, since the answers come from the store being deleted
    // and not from the keychain.
    void keychainStoreDestroyedWithWorkQueued()
    {
        // Whoever awaits a store that goes away gets the failure answer, not a hang.
        auto *store = new KeychainSecretStore(QStringLiteral("app.vezaru.mac.test.gone"));
        // Both tasks are started, and the event loop gets no turn before the delete, so they are
        // still waiting when the store goes.
        auto read = store->read(QStringLiteral("k"));
        auto write = store->write(QStringLiteral("k"), "v");
        delete store;
        QCOMPARE(awaitTask(read), std::optional<QByteArray>());
        QCOMPARE(awaitTask(write), false);
    }

    // Each row names what happens between the early read and the real one. A write or delete of
    // the same key must make the early answer void; a write of another key must leave it usable.
    void keychainPrefetch_data()
    {
        QTest::addColumn<QString>("between");
        QTest::addColumn<QByteArray>("read"); // empty: none
        QTest::newRow("nothing") << QString() << QByteArray("saved");
        QTest::newRow("a write of the key") << QStringLiteral("write") << QByteArray("new");
        QTest::newRow("a delete of the key") << QStringLiteral("remove") << QByteArray();
        QTest::newRow("a write of another key") << QStringLiteral("write other") << QByteArray("saved");
    }
    void keychainPrefetch()
    {
        if (!secretServiceRunning())
            VEZARU_SKIP_MISSING("a Secret Service on the session bus (./test starts one)");
        QFETCH(QString, between);
        QFETCH(QByteArray, read);
        const QString service = QStringLiteral("app.vezaru.mac.test.early.%1").arg(QCoreApplication::applicationPid());
        const QString key = QStringLiteral("session.v1");
        const QString other = QStringLiteral("other.v1");
        // Writes go through a separate store, so the store under test cannot learn of them except
        // by asking the keychain.
        KeychainSecretStore elsewhere(service);
        QVERIFY(awaitTask(elsewhere.write(key, "saved")));

        KeychainSecretStore store(service);
        store.prefetch(key);
        if (between == QLatin1String("write"))
            QVERIFY(awaitTask(store.write(key, "new")));
        else if (between == QLatin1String("remove"))
            awaitTask(store.remove(key));
        else if (between == QLatin1String("write other"))
            QVERIFY(awaitTask(store.write(other, "x")));
        // An empty expected value stands for no entry, so a row in this table cannot ask for a
        // stored empty value.
        QCOMPARE(awaitTask(store.read(key)), read.isEmpty() ? std::nullopt : std::optional<QByteArray>(read));

        // The early answer is taken once: the next read asks the keychain again.
        QVERIFY(awaitTask(elsewhere.write(key, "later")));
        // If the early answer were kept after its first use, this would still give the old value.
        QCOMPARE(awaitTask(store.read(key)), std::optional<QByteArray>("later"));
        // The rows share one service name within a run, so leftovers would reach the next row.
        awaitTask(store.remove(key));
        awaitTask(store.remove(other));
    }

    void keychainPrefetchOfAStoreThatGoes()
    {
        // Reads queued behind an early read still get the failure answer when the store goes.
        auto *store = new KeychainSecretStore(QStringLiteral("app.vezaru.mac.test.gone"));
        store->prefetch(QStringLiteral("k"));
        // This read is for the key already being fetched early, while the next one is for another
        // key and has to queue behind it. Both must be answered when the store is deleted.
        auto read = store->read(QStringLiteral("k"));
        auto queued = store->read(QStringLiteral("j"));
        delete store;
        QCOMPARE(awaitTask(read), std::optional<QByteArray>());
        QCOMPARE(awaitTask(queued), std::optional<QByteArray>());
    }

    void readAheadReadsWhatTheKeychainWrote_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("a session") << QByteArray(R"({"token":"d1.c-1.dev-1.x","person":"Ada"})");
        // The rows cover plain JSON, all 256 byte values including zero and bytes that are not
        // valid UTF-8, and 65536 bytes in one entry.
        QTest::newRow("every byte") << [] {
            QByteArray all;
            for (int b = 0; b < 256; ++b)
                all.append(char(b));
            return all;
        }();
        QTest::newRow("long") << QByteArray(64 * 1024, 'x');
    }
    // The value is written through the keychain store and read back by a separate reader on the
    // bus. The two must agree on how an entry is found and how its bytes are encoded, or the early
    // read would miss or garble what the keychain saved.
    void readAheadReadsWhatTheKeychainWrote()
    {
        if (!secretServiceRunning())
            VEZARU_SKIP_MISSING("a Secret Service on the session bus (./test starts one)");
        QFETCH(QByteArray, bytes);
        const QString service = QStringLiteral("app.vezaru.mac.test.direct.%1").arg(QCoreApplication::applicationPid());
        const QString key = QStringLiteral("session.v1");
        KeychainSecretStore store(service);
        QVERIFY(awaitTask(store.write(key, bytes)));
        // The bus is opened before the first item is asked for.
        QVERIFY(SecretServiceRead::openBus());
        QCOMPARE(SecretServiceRead::item(service, key, 2000), std::optional<QByteArray>(bytes));
        // Nothing for another key, another service, or once the keychain deleted it.
        QCOMPARE(SecretServiceRead::item(service, QStringLiteral("other.v1"), 2000), std::nullopt);
        QCOMPARE(SecretServiceRead::item(service + QStringLiteral(".x"), key, 2000), std::nullopt);
        awaitTask(store.remove(key));
        // The delete has been awaited, so an answer here would mean that the reader found an entry
        // the keychain no longer has.
        QCOMPARE(SecretServiceRead::item(service, key, 2000), std::nullopt);
    }

    void readAheadOnlyWhereTheKeychainUsesTheSecretService_data()
    {
        QTest::addColumn<QByteArray>("backend");
        QTest::addColumn<QByteArray>("desktop");
        QTest::addColumn<QByteArray>("session");
        QTest::addColumn<bool>("kdeFull");
        QTest::addColumn<bool>("uses");
        // With no variable set, the Secret Service is the assumed answer.
        QTest::newRow("nothing said") << QByteArray() << QByteArray() << QByteArray() << false << true;
        QTest::newRow("GNOME") << QByteArray() << QByteArray("ubuntu:GNOME") << QByteArray("ubuntu") << false << true;
        QTest::newRow("XFCE") << QByteArray() << QByteArray("XFCE") << QByteArray("xfce") << false << true;
        // Any one sign of KDE is enough to rule it out: the desktop name, a Plasma session name or
        // the full session flag.
        QTest::newRow("KDE") << QByteArray() << QByteArray("KDE") << QByteArray() << false << false;
        QTest::newRow("a Plasma session") << QByteArray() << QByteArray() << QByteArray("plasmawayland") << false
                                          << false;
        QTest::newRow("a full KDE session") << QByteArray() << QByteArray() << QByteArray() << true << false;
        // An explicit backend outranks the desktop both ways: libsecret wins with two KDE signs
        // present, and KWallet wins under GNOME.
        QTest::newRow("told libsecret on KDE") << QByteArray("libsecret") << QByteArray("KDE") << QByteArray() << true
                                               << true;
        QTest::newRow("told KWallet") << QByteArray("kwallet5") << QByteArray("GNOME") << QByteArray() << false
                                      << false;
    }
    void readAheadOnlyWhereTheKeychainUsesTheSecretService()
    {
        QFETCH(QByteArray, backend);
        QFETCH(QByteArray, desktop);
        QFETCH(QByteArray, session);
        QFETCH(bool, kdeFull);
        QFETCH(bool, uses);
        // The two arrays run in parallel, so the values must stay in the order of the names.
        const char *names[] = {"QTKEYCHAIN_BACKEND", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION"};
        const QByteArray values[] = {backend, desktop, session, kdeFull ? QByteArray("true") : QByteArray()};
        // Keeps unset apart from set but empty, so the restore puts back exactly what was there.
        QList<std::optional<QByteArray>> before;
        for (int i = 0; i < 4; ++i) {
            before.append(qEnvironmentVariableIsSet(names[i]) ? std::optional(qgetenv(names[i])) : std::nullopt);
            // An empty column means that the variable is absent. Whatever the machine running the
            // tests had set must not leak into the row.
            if (values[i].isEmpty())
                qunsetenv(names[i]);
            else
                qputenv(names[i], values[i]);
        }
        // The answer is kept and compared only after the environment is restored. A failing
        // QCOMPARE returns from the slot at once and would leave the changed variables to the
        // tests that follow.
        const bool found = SecretServiceRead::keychainUsesIt();
        for (int i = 0; i < 4; ++i) {
            if (before[i])
                qputenv(names[i], *before[i]);
            else
                qunsetenv(names[i]);
        }
        QCOMPARE(found, uses);
    }

    void sessionStoredForm()
    {
        const Session session = sampleSession();
        QCOMPARE(Session::decoded(session.encoded()), std::optional<Session>(session));
        // Any member order, extra members ignored.
        const QByteArray reordered = R"({"baseURL":"b","deviceId":"d","tz":"","name":"n","cosName":"",)"
                                     R"("client":"c","token":"t","extra":1})";
        const auto decoded = Session::decoded(reordered);
        QVERIFY(decoded);
        // The token and the assistant name stand for the whole decode. The assistant name comes
        // from cosName, which is empty here, so the default is used even though name holds "n".
        QCOMPARE(decoded->token, QStringLiteral("t"));
        QCOMPARE(decoded->assistantNameOrDefault(), QStringLiteral("your Zurur iv Adoze"));
    }

    // Every member must be present and be a string. An empty tz is accepted in the form above, but
    // a missing one rejects the whole session, as do a number or null in place of text.
    void sessionStoredFormRejects_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("lacks tz") << QByteArray(
            R"({"token":"t","client":"c","cosName":"","name":"","deviceId":"d","baseURL":"b"})");
        QTest::newRow("number member") << QByteArray(
            R"({"token":"t","client":1,"cosName":"","name":"","tz":"","deviceId":"d","baseURL":"b"})");
        QTest::newRow("null member") << QByteArray(
            R"({"token":null,"client":"c","cosName":"","name":"","tz":"","deviceId":"d","baseURL":"b"})");
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("not json") << QByteArray("token=abc");
        QTest::newRow("empty") << QByteArray();
    }
    void sessionStoredFormRejects()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(Session::decoded(bytes), std::optional<Session>());
    }

    void assistantName()
    {
        Session session = sampleSession();
        QCOMPARE(session.assistantNameOrDefault(), QStringLiteral("Ada"));
        // Only an empty name falls back to the default; two spaces count as a name.
        session.assistantName = QStringLiteral("  ");
        QCOMPARE(session.assistantNameOrDefault(), QStringLiteral("  ")); // not trimmed
        session.assistantName.clear();
        QCOMPARE(session.assistantNameOrDefault(), QStringLiteral("your Zurur iv Adoze"));
    }

    void sessionStoreSaveLoadAndBadEntry()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        SessionStore store(memory);
        QCOMPARE(awaitTask(store.load()), std::optional<Session>());
        QVERIFY(awaitTask(store.save(sampleSession())));
        QCOMPARE(awaitTask(store.load()), std::optional<Session>(sampleSession()));

        // Written past the session store, straight into the memory below it, to stand for a
        // damaged entry. Loading it gives no session but does not delete it.
        awaitTask(memory->write(SessionStore::key, "{broken"));
        QCOMPARE(awaitTask(store.load()), std::optional<Session>());
        QCOMPARE(memory->peek(SessionStore::key), std::optional<QByteArray>("{broken")); // left in place

        SessionStore refusing(std::make_shared<RefusingStore>());
        // The store's failed write has to reach the caller of save, who otherwise could not know
        // that the session will be gone after a restart.
        QCOMPARE(awaitTask(refusing.save(sampleSession())), false);
    }

    // Five entries are saved and two remain. Session, person token and pending sign-in go; the
    // logout list stays, and so does the cached Apple name.
    void clearForgetsEverySignInSecretButPendingLogouts()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        SessionStore store(memory);
        awaitTask(store.save(sampleSession()));
        awaitTask(PersonTokenStore(memory).save(QStringLiteral("p1.person")));
        awaitTask(NativePendingStore(memory).save(NativeSignIn::Pending::make(QDateTime::currentDateTimeUtc())));
        awaitTask(store.addPendingLogout(QStringLiteral("d1.old"), QStringLiteral("https://a")));
        awaitTask(AppleNameCache(memory).save(QStringLiteral("Ada"), QStringLiteral("apple-user")));

        awaitTask(store.clear());
        QCOMPARE(memory->keys(),
                 QStringList({AppleNameCache::key(QStringLiteral("apple-user")), SessionStore::pendingKey}));
    }

    void pendingLogouts()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        SessionStore store(memory);
        QVERIFY(awaitTask(store.pendingLogouts()).isEmpty());

        // Five is as many as the list holds, so this fills it without dropping anything.
        for (int i = 1; i <= 5; ++i)
            awaitTask(store.addPendingLogout(QStringLiteral("t%1").arg(i), QStringLiteral("https://a")));
        // A listed token moves to the end with its new base URL.
        awaitTask(store.addPendingLogout(QStringLiteral("t2"), QStringLiteral("https://b")));
        QList<PendingLogout> expected
            = {{"t1", "https://a"}, {"t3", "https://a"}, {"t4", "https://a"}, {"t5", "https://a"}, {"t2", "https://b"}};
        QCOMPARE(awaitTask(store.pendingLogouts()), expected);

        // A sixth drops the oldest.
        awaitTask(store.addPendingLogout(QStringLiteral("t6"), QStringLiteral("https://a")));
        // The oldest is t1. The list becomes t3, t4, t5, t2, t6: because t2 was queued again, it
        // counts as new and outlives entries first added after it.
        expected.removeFirst();
        expected.append(PendingLogout{"t6", "https://a"});

        // Survives a restart: a new store over the same secrets reads the same list.
        SessionStore afterRestart(memory);
        QCOMPARE(awaitTask(afterRestart.pendingLogouts()), expected);

        // Saving an empty list deletes the entry.
        awaitTask(afterRestart.savePendingLogouts({}));
        // The key itself is gone, instead of holding an encoded empty list.
        QCOMPARE(memory->peek(SessionStore::pendingKey), std::optional<QByteArray>());
    }

    void pendingLogoutWritersKeepTheRules()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        SessionStore store(memory);
        // A writer that passes duplicates or too many entries still stores a clean list.
        awaitTask(store.savePendingLogouts(
            {{"a", "1"}, {"b", "1"}, {"a", "2"}, {"c", "1"}, {"d", "1"}, {"e", "1"}, {"f", "1"}}));
        // Of the seven entries, the later "a" replaces the first and takes its later place,
        // leaving b, a, c, d, e, f. That is one over the limit of five, so b, now the oldest, is
        // dropped.
        const QList<PendingLogout> expected = {{"a", "2"}, {"c", "1"}, {"d", "1"}, {"e", "1"}, {"f", "1"}};
        QCOMPARE(awaitTask(store.pendingLogouts()), expected);
    }

    // One entry with a missing or wrongly typed member makes the whole list unreadable; an object
    // in place of the array does too.
    void pendingLogoutListThatDoesNotDecode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not json") << QByteArray("nope");
        QTest::newRow("object") << QByteArray(R"({"token":"x","baseURL":"y"})");
        QTest::newRow("member missing") << QByteArray(R"([{"token":"x"}])");
        QTest::newRow("number token") << QByteArray(R"([{"token":5,"baseURL":"y"}])");
    }
    void pendingLogoutListThatDoesNotDecode()
    {
        QFETCH(QByteArray, bytes);
        auto memory = std::make_shared<MemorySecretStore>();
        SessionStore store(memory);
        awaitTask(memory->write(SessionStore::pendingKey, bytes));
        // Unreadable bytes count as an empty list, so a damaged entry cannot block later sign-outs
        // from being queued.
        QVERIFY(awaitTask(store.pendingLogouts()).isEmpty());
        // The next queued logout replaces it.
        awaitTask(store.addPendingLogout(QStringLiteral("t"), QStringLiteral("u")));
        QCOMPARE(awaitTask(store.pendingLogouts()), QList<PendingLogout>({{"t", "u"}}));
    }

    void concurrentQueueingLosesNothing()
    {
        // Over a store whose operations really suspend, two sign-outs queueing at
        // once must both land.
        if (!secretServiceRunning())
            VEZARU_SKIP_MISSING("a Secret Service on the session bus (./test starts one)");
        auto keychain = std::make_shared<KeychainSecretStore>(
            QStringLiteral("app.vezaru.mac.test.queue.%1").arg(QCoreApplication::applicationPid()));
        SessionStore store(keychain);
        // A copy must take turns with the store it was copied from. Adding an entry reads the
        // list, changes it and writes it back, so two adds that both read before either wrote
        // would leave only the later one's entry.
        SessionStore copy = store;
        // Both adds are under way before either is awaited, which is what lets them overlap.
        auto a = store.addPendingLogout(QStringLiteral("ta"), QStringLiteral("https://a"));
        auto b = copy.addPendingLogout(QStringLiteral("tb"), QStringLiteral("https://b"));
        awaitTask(a);
        awaitTask(b);
        // The order is checked too: the add that started first comes first.
        const QList<PendingLogout> expected = {{"ta", "https://a"}, {"tb", "https://b"}};
        QCOMPARE(awaitTask(store.pendingLogouts()), expected);
        // Saving an empty list removes the entry, so nothing is left in the keychain.
        awaitTask(store.savePendingLogouts({}));
    }

    void personTokenStore()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        PersonTokenStore tokens(memory);
        QCOMPARE(awaitTask(tokens.load()), std::optional<QString>());
        QVERIFY(awaitTask(tokens.save(QStringLiteral("p1.abc"))));
        QCOMPARE(awaitTask(tokens.load()), std::optional<QString>(QStringLiteral("p1.abc")));
        // A value given to set is saved and nullopt deletes the entry. The token is stored as bare
        // text with no JSON around it, as the peek below shows.
        awaitTask(tokens.set(QStringLiteral("p1.def")));
        QCOMPARE(memory->peek(PersonTokenStore::key), std::optional<QByteArray>("p1.def"));
        awaitTask(tokens.set(std::nullopt));
        QCOMPARE(memory->peek(PersonTokenStore::key), std::optional<QByteArray>());

        // The bytes ff and fe never occur in UTF-8. Loading must give no token instead of one with
        // replacement characters in it.
        awaitTask(memory->write(PersonTokenStore::key, QByteArray("p1.\xff\xfe", 5)));
        QCOMPARE(awaitTask(tokens.load()), std::optional<QString>());

        QCOMPARE(awaitTask(PersonTokenStore(std::make_shared<RefusingStore>()).save(QStringLiteral("p1.x"))), false);
    }

    void appleNameKey()
    {
        const QString key = AppleNameCache::key(QStringLiteral("001234.abcdef.0987"));
        // The prefix "apple.name." has 11 characters and the shortened hash 24, which makes 35.
        QCOMPARE(key.size(), 35);
        QVERIFY(key.startsWith(QStringLiteral("apple.name.")));
        // The Apple user id must not be readable from the key, only its hash.
        QVERIFY(!key.contains(QStringLiteral("001234")));
        // SHA-256 of "vezaru-apple-user:" + the user, first 24 hex digits.
        QCOMPARE(AppleNameCache::key(QStringLiteral("u-1")), QStringLiteral("apple.name.e5fa60e2bec984b78fb5e1f7"));
        // The well-known SHA-256 result for "abc" checks the hash helper alone, so a wrong key
        // above can be told apart from a wrong hash.
        QCOMPARE(sha256Hex(QStringLiteral("abc")),
                 QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    }

    void appleNameCache()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        AppleNameCache names(memory);
        const QString user = QStringLiteral("apple-user");
        const QString key = AppleNameCache::key(user);

        awaitTask(names.save(QStringLiteral("  Ada Lovelace \n"), user));
        // Surrounding blanks and the newline are removed before storing.
        QCOMPARE(memory->peek(key), std::optional<QByteArray>("Ada Lovelace"));
        // Blank names and an empty user keep nothing and leave the entry.
        awaitTask(names.save(QStringLiteral("   "), user));
        awaitTask(names.save(QStringLiteral("Other"), QString()));
        QCOMPARE(memory->peek(key), std::optional<QByteArray>("Ada Lovelace"));
        QCOMPARE(memory->keys().size(), 1);

        // A name passed in wins over the stored one and comes back trimmed, but is not saved: the
        // next call, without a name, still finds "Ada Lovelace".
        QCOMPARE(awaitTask(names.name(QStringLiteral(" Grace "), user)), QStringLiteral("Grace"));
        QCOMPARE(awaitTask(names.name(QString(), user)), QStringLiteral("Ada Lovelace"));
        // An unknown user and an empty one both give an empty string.
        QCOMPARE(awaitTask(names.name(QString(), QStringLiteral("someone-else"))), QString());
        QCOMPARE(awaitTask(names.name(QString(), QString())), QString());

        awaitTask(names.remove(user));
        QCOMPARE(awaitTask(names.name(QString(), user)), QString());

        // 100 characters keep their first 80; a cut never splits an emoji.
        awaitTask(names.save(QString(100, QLatin1Char('x')), user));
        // This counts bytes, which equals characters here because the name is plain ASCII.
        QCOMPARE(memory->peek(key)->size(), 80);
        // The emoji is three code points joined into one visible character, five UTF-16 units
        // long. With 79 letters before it, it is the 80th character and must be kept whole, while
        // the two z after it are cut. A limit of 80 UTF-16 units would keep just the first unit of
        // it.
        const QString emoji
            = QString(79, QLatin1Char('y')) + QStringLiteral("\U0001F469\u200D\U0001F4BB") + QStringLiteral("zz");
        awaitTask(names.save(emoji, user));
        QCOMPARE(QString::fromUtf8(*memory->peek(key)), emoji.left(emoji.size() - 2));

        // This is the first byte of a two-byte UTF-8 sequence with the second missing, so the
        // entry cannot be decoded and reads as no name.
        awaitTask(memory->write(key, QByteArray("\xc3", 1)));
        QCOMPARE(awaitTask(names.name(QString(), user)), QString());
    }

    void nativePendingStore()
    {
        auto memory = std::make_shared<MemorySecretStore>();
        NativePendingStore store(memory);
        QCOMPARE(awaitTask(store.load()), std::optional<NativeSignIn::Pending>());
        // The time has a fraction of 456 ms, so the round trip also shows that saving does not cut
        // it to whole seconds.
        const auto pending = NativeSignIn::Pending::make(QDateTime::fromMSecsSinceEpoch(1'765'000'123'456, Qt::UTC));
        awaitTask(store.save(pending));
        QCOMPARE(awaitTask(store.load()), std::optional<NativeSignIn::Pending>(pending));
        awaitTask(store.clear());
        QCOMPARE(awaitTask(store.load()), std::optional<NativeSignIn::Pending>());
    }

    void nativePendingStoredForm_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("loads");
        // Members the decoder does not know are ignored, and createdAt may have a fraction. A
        // missing createdAt, or one stored as text, rejects the entry, and so does a state that is
        // not a string.
        QTest::newRow("whole, extra member")
            << QByteArray(R"({"state":"s","verifier":"v","createdAt":786692800.5,"x":1})") << true;
        QTest::newRow("no createdAt") << QByteArray(R"({"verifier":"v","state":"s"})") << false;
        QTest::newRow("createdAt as text")
            << QByteArray(R"({"verifier":"v","state":"s","createdAt":"786692800"})") << false;
        QTest::newRow("number state") << QByteArray(R"({"verifier":"v","state":1,"createdAt":1})") << false;
        QTest::newRow("not json") << QByteArray("verifier") << false;
    }
    void nativePendingStoredForm()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, loads);
        const auto pending = NativeSignIn::Pending::decoded(bytes);
        QCOMPARE(bool(pending), loads);
        // 978307200 is the number of seconds from 1970 to 2001, so the sum is 1765000000 s after
        // 1970. The .5 in the stored value adds the last 500 ms.
        if (pending) // seconds since 2001-01-01 UTC
            QCOMPARE(pending->createdAt.toMSecsSinceEpoch(), (786692800LL + 978307200LL) * 1000 + 500);
    }
};

VEZARU_TEST_MAIN(TestSecretStores)
#include "tst_secretstores.moc"
