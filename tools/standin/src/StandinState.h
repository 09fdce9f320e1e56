#pragma once
#include "SeedDates.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>

class Clock;

// One person's account: the seeded owner (with a password) and the other
// seeded people, each with their own seat client and data.
struct StandinAccount
{
    QString personId;
    QString name; // display name
    QString first; // first name, as the home page greets
    QString email;
    QString client; // the seat's client id
    QString assistantName; // the name the person gave the assistant
    QTimeZone zone;
};

struct StandinDevice
{
    QString id;
    QString personId; // whose seat the device is signed in to
    QString name;
    QString platform;
    QJsonValue created; // ms since 1970, or a seed date placeholder
    QJsonValue lastSeen; // likewise
    bool push = false;
};

// Everything the stand-in knows, in memory, seeded from the JSON files under
// ":/standin/seed/". Route handlers read and edit it; nothing is written to disk.
//
// Each seeded person has an account and data of their own. A request is
// served for the person its token names: while it runs, account() and the
// payloads are that person's. Outside a request they are the owner's.
class StandinState
{
public:
    explicit StandinState(Clock *clock);

    // Loads the seed; false with a reason when a file is missing or broken.
    bool loadSeed(QString *error);

    Clock *clock() const { return m_clock; }
    QDateTime now() const;
    QDate today() const; // in the account's zone
    SeedDates::Frame frame() const;
    QJsonValue resolve(const QJsonValue &value) const { return SeedDates::resolve(value, frame()); }

    // The account of the person served now.
    const StandinAccount &account() const { return book().account; }
    // The seeded owner, the one account with a password.
    const StandinAccount &owner() const;
    // A seeded person's account, or none.
    const StandinAccount *accountOf(const QString &personId) const;
    // The seeded person with this e-mail address (in any letter case), or none.
    const StandinAccount *accountByEmail(const QString &email) const;
    bool checkPassword(const QString &email, const QString &password) const;

    // Serves `personId` (the owner when empty or unknown) until it goes.
    class Acting
    {
    public:
        Acting(StandinState &state, const QString &personId);
        ~Acting();
        Acting(const Acting &) = delete;
        Acting &operator=(const Acting &) = delete;

    private:
        StandinState &m_state;
        QString m_was;
    };

    // The seeded people other than the owner, as people.json lists them.
    QJsonArray seededPeople() const { return m_people; }

    // Sign-in throttle: too many wrong passwords within a minute lock sign-in briefly.
    bool signInThrottled() const;
    void noteSignInFailure();
    void clearSignInFailures() { m_signInFailures.clear(); }

    // Tokens are held as digests only. Each lookup answers an empty text when unknown.
    QString deviceForSeatToken(const QString &token) const;
    QString personForToken(const QString &token) const;
    QString personForDevice(const QString &deviceId) const;
    // A new person token for the person served now, or for `personId`.
    QString issuePersonToken();
    QString issuePersonToken(const QString &personId);
    struct IssuedSeat
    {
        StandinDevice device;
        QString token;
    };
    // A new device on the seat of the person served now, or of `personId`.
    IssuedSeat addDevice(const QString &name, const QString &platform);
    IssuedSeat addDevice(const QString &personId, const QString &name, const QString &platform);
    bool removeDevice(const QString &deviceId);
    // The person's tokens stop working and their devices are signed out.
    void forgetPerson(const QString &personId);
    // Marks a device as seen now (at most every few minutes, so reads stay cacheable).
    void noteSeen(const QString &deviceId);
    // Every device of every seat; devicesOf() gives one person's.
    const QList<StandinDevice> &devices() const { return m_devices; }
    QList<StandinDevice> devicesOf(const QString &personId) const;
    QJsonObject deviceJson(const StandinDevice &device, const QString &callerDeviceId) const;

    // Tokens of the seed, for in-process tests.
    QString seededSeatToken() const { return m_seededSeatToken; }
    QString seededPersonToken() const { return m_seededPersonToken; }
    QString seededPersonToken(const QString &personId) const { return m_seededPersonTokens.value(personId); }

    // Payloads by seed file name ("approvals", "crew", ...), placeholders kept,
    // of the person served now. Handlers edit them in place; entity tags
    // follow the served bytes.
    bool hasPayload(const QString &name) const { return book().payloads.contains(name); }
    QJsonObject &payload(const QString &name) { return book().payloads[name]; }
    QJsonObject servedPayload(const QString &name) const;
    // A named person's payload, whoever is served now (for tests).
    QJsonObject &payloadOf(const QString &personId, const QString &name);

    // Chief items of steps that left the card, by goal id + "/" + task id:
    // {"at": their place, "item": the item}, so they come back where they stood.
    QJsonObject &crewSetAside() { return book().crewSetAside; }

    // The files the service holds, by id: what came with messages and what
    // replies carry. In-process tests read what arrived here.
    void keepFile(const QString &id, const QByteArray &bytes) { m_files.insert(id, bytes); }
    bool hasFile(const QString &id) const { return m_files.contains(id); }
    QByteArray file(const QString &id) const { return m_files.value(id); }

    // An account without a home payload: the home read answers 404, and the
    // app shows its tab layout (Today, Goals, Talk) instead of the home.
    bool servesHome() const { return book().servesHome; }
    void setServesHome(bool serves) { book().servesHome = serves; }

private:
    // What the service holds for one person.
    struct Book
    {
        StandinAccount account;
        QHash<QString, QJsonObject> payloads;
        QJsonObject crewSetAside;
        bool servesHome = true;
    };

    bool loadAccount(const QJsonObject &seed, QString *error);
    bool loadPeople(const QJsonObject &seed, QString *error);
    static bool readJson(const QString &path, QJsonObject *out, QString *error);
    QString mintSecret() const;
    Book &book() { return m_books[m_acting]; }
    const Book &book() const;

    Clock *m_clock;
    QDateTime m_loadedAt;
    QString m_ownerId;
    QString m_acting; // the person served now
    QHash<QString, Book> m_books; // person id -> what is held for them
    Book m_none; // answers for nobody before the seed is loaded
    QJsonArray m_people;
    QList<StandinDevice> m_devices;
    QHash<QByteArray, QString> m_seatTokens; // digest -> device id
    QHash<QByteArray, QString> m_personTokens; // digest -> person id
    QString m_seededSeatToken;
    QString m_seededPersonToken;
    QHash<QString, QString> m_seededPersonTokens; // person id -> token
    QHash<QString, QByteArray> m_files;
    QList<QDateTime> m_signInFailures;
    // The owner's password (the other seeded people sign in through the browser).
    QByteArray m_passwordSalt;
    QByteArray m_passwordKey;
    int m_passwordIterations = 0;
};
