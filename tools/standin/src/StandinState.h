#pragma once
#include "SeedDates.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>

class Clock;

// The one seeded account.
struct StandinAccount
{
    QString personId;
    QString name; // display name
    QString first; // first name, as the home page greets
    QString email;
    QString client; // the seat's client id
    QString cosName; // the name the person gave the assistant
    QTimeZone zone;
    QByteArray passwordSalt;
    QByteArray passwordKey; // PBKDF2-SHA256 of the password; the password itself is never kept
    int passwordIterations = 0;
};

struct StandinDevice
{
    QString id;
    QString name;
    QString platform;
    QJsonValue created; // ms since 1970, or a seed date placeholder
    QJsonValue lastSeen; // likewise
    bool push = false;
};

// Everything the stand-in knows, in memory, seeded from the JSON files under
// ":/standin/seed/". Route handlers read and edit it; nothing is written to disk.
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

    const StandinAccount &account() const { return m_account; }
    bool checkPassword(const QString &email, const QString &password) const;

    // Sign-in throttle: too many wrong passwords within a minute lock sign-in briefly.
    bool signInThrottled() const;
    void noteSignInFailure();
    void clearSignInFailures() { m_signInFailures.clear(); }

    // Tokens are held as digests only. Each lookup answers an empty text when unknown.
    QString deviceForSeatToken(const QString &token) const;
    QString personForToken(const QString &token) const;
    QString issuePersonToken();
    struct IssuedSeat
    {
        StandinDevice device;
        QString token;
    };
    IssuedSeat addDevice(const QString &name, const QString &platform);
    bool removeDevice(const QString &deviceId);
    // Marks a device as seen now (at most every few minutes, so reads stay cacheable).
    void noteSeen(const QString &deviceId);
    const QList<StandinDevice> &devices() const { return m_devices; }
    QJsonObject deviceJson(const StandinDevice &device, const QString &callerDeviceId) const;

    // Tokens of the seed, for in-process tests.
    QString seededSeatToken() const { return m_seededSeatToken; }
    QString seededPersonToken() const { return m_seededPersonToken; }

    // Payloads by seed file name ("approvals", "crew", ...), placeholders kept.
    // Handlers edit them in place; entity tags follow the served bytes.
    bool hasPayload(const QString &name) const { return m_payloads.contains(name); }
    QJsonObject &payload(const QString &name) { return m_payloads[name]; }
    QJsonObject servedPayload(const QString &name) const;

    // Chief items of steps that left the card, by goal id + "/" + task id:
    // {"at": their place, "item": the item}, so they come back where they stood.
    QJsonObject &crewSetAside() { return m_crewSetAside; }

    // The files the service holds, by id: what came with messages and what
    // replies carry. In-process tests read what arrived here.
    void keepFile(const QString &id, const QByteArray &bytes) { m_files.insert(id, bytes); }
    bool hasFile(const QString &id) const { return m_files.contains(id); }
    QByteArray file(const QString &id) const { return m_files.value(id); }

    // An account without a home payload: the home read answers 404, and the
    // app shows its tab layout (Today, Goals, Talk) instead of the home.
    bool servesHome() const { return m_servesHome; }
    void setServesHome(bool serves) { m_servesHome = serves; }

private:
    bool loadAccount(const QJsonObject &seed, QString *error);
    QString mintSecret() const;

    Clock *m_clock;
    QDateTime m_loadedAt;
    StandinAccount m_account;
    QList<StandinDevice> m_devices;
    QHash<QByteArray, QString> m_seatTokens; // digest -> device id
    QHash<QByteArray, QString> m_personTokens; // digest -> person id
    QString m_seededSeatToken;
    QString m_seededPersonToken;
    QHash<QString, QJsonObject> m_payloads;
    QHash<QString, QByteArray> m_files;
    QJsonObject m_crewSetAside;
    QList<QDateTime> m_signInFailures;
    bool m_servesHome = true;
};
