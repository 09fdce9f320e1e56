#include "StandinState.h"

#include "base/Clock.h"
#include "session/SignInCrypto.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace {
constexpr int kThrottleFailures = 5;
constexpr qint64 kThrottleWindowSecs = 60;
constexpr qint64 kSeenEverySecs = 5 * 60;

QByteArray digest(const QString &token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

StandinDevice deviceFromSeed(const QJsonObject &o)
{
    StandinDevice d;
    d.id = o.value(QLatin1String("id")).toString();
    d.name = o.value(QLatin1String("name")).toString();
    d.platform = o.value(QLatin1String("platform")).toString();
    d.created = o.value(QLatin1String("created"));
    d.lastSeen = o.value(QLatin1String("lastSeen"));
    d.push = o.value(QLatin1String("push")).toBool();
    return d;
}
} // namespace

StandinState::StandinState(Clock *clock) : m_clock(clock), m_loadedAt(clock->now())
{ }

QDateTime StandinState::now() const
{
    return m_clock->now();
}

QDate StandinState::today() const
{
    return now().toTimeZone(m_account.zone).date();
}

SeedDates::Frame StandinState::frame() const
{
    return {today(), SeedDates::anchorFor(m_loadedAt, now(), m_account.zone), m_account.zone};
}

bool StandinState::loadSeed(QString *error)
{
    const QDir dir(QStringLiteral(":/standin/seed"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    bool haveAccount = false;
    for (const QString &file : files) {
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot open seed %1").arg(file);
            return false;
        }
        QJsonParseError parse{};
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parse);
        if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
            *error = QStringLiteral("seed %1 is not a JSON object: %2").arg(file, parse.errorString());
            return false;
        }
        const QString name = QFileInfo(file).completeBaseName();
        if (name == QLatin1String("account")) {
            if (!loadAccount(doc.object(), error))
                return false;
            haveAccount = true;
        } else {
            m_payloads.insert(name, doc.object());
        }
    }
    if (!haveAccount) {
        *error = QStringLiteral("seed has no account.json");
        return false;
    }
    return true;
}

bool StandinState::loadAccount(const QJsonObject &seed, QString *error)
{
    const QJsonObject person = seed.value(QLatin1String("person")).toObject();
    const QJsonObject password = seed.value(QLatin1String("password")).toObject();
    m_account.personId = person.value(QLatin1String("id")).toString();
    m_account.name = person.value(QLatin1String("name")).toString();
    m_account.first = person.value(QLatin1String("first")).toString();
    m_account.email = person.value(QLatin1String("email")).toString();
    m_account.client = seed.value(QLatin1String("client")).toString();
    m_account.cosName = seed.value(QLatin1String("cosName")).toString();
    m_account.zone = QTimeZone(seed.value(QLatin1String("tz")).toString().toUtf8());
    m_account.passwordSalt = password.value(QLatin1String("salt")).toString().toUtf8();
    m_account.passwordKey = QByteArray::fromHex(password.value(QLatin1String("pbkdf2Sha256")).toString().toLatin1());
    m_account.passwordIterations = password.value(QLatin1String("iterations")).toInt();
    if (m_account.personId.isEmpty() || m_account.email.isEmpty() || m_account.client.isEmpty()
        || !m_account.zone.isValid() || m_account.passwordKey.size() != 32 || m_account.passwordIterations < 1) {
        *error = QStringLiteral("account.json lacks the person, client, zone or password");
        return false;
    }

    m_seededPersonToken = seed.value(QLatin1String("personToken")).toString();
    if (!m_seededPersonToken.isEmpty())
        m_personTokens.insert(digest(m_seededPersonToken), m_account.personId);
    for (const QJsonValue &value : seed.value(QLatin1String("devices")).toArray()) {
        const QJsonObject o = value.toObject();
        const StandinDevice device = deviceFromSeed(o);
        if (device.id.isEmpty()) {
            *error = QStringLiteral("account.json has a device without an id");
            return false;
        }
        m_devices.append(device);
        const QString token = o.value(QLatin1String("token")).toString();
        if (!token.isEmpty()) {
            m_seatTokens.insert(digest(token), device.id);
            if (m_seededSeatToken.isEmpty())
                m_seededSeatToken = token;
        }
    }
    return true;
}

bool StandinState::checkPassword(const QString &email, const QString &password) const
{
    // Work through the digest even for an unknown address, so both cost the same.
    const QByteArray key
        = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), m_account.passwordSalt,
                                             m_account.passwordIterations, quint64(m_account.passwordKey.size()));
    const bool keyMatches = sameBytes(key, m_account.passwordKey);
    const bool emailMatches = email.trimmed().compare(m_account.email, Qt::CaseInsensitive) == 0;
    return keyMatches && emailMatches;
}

bool StandinState::signInThrottled() const
{
    const QDateTime since = now().addSecs(-kThrottleWindowSecs);
    int recent = 0;
    for (const QDateTime &at : m_signInFailures)
        recent += at > since ? 1 : 0;
    return recent >= kThrottleFailures;
}

void StandinState::noteSignInFailure()
{
    const QDateTime since = now().addSecs(-kThrottleWindowSecs);
    m_signInFailures.removeIf([&](const QDateTime &at) { return at <= since; });
    m_signInFailures.append(now());
}

QString StandinState::deviceForSeatToken(const QString &token) const
{
    return m_seatTokens.value(digest(token));
}

QString StandinState::personForToken(const QString &token) const
{
    return m_personTokens.value(digest(token));
}

QString StandinState::mintSecret() const
{
    return SignInCrypto::randomString(24);
}

QString StandinState::issuePersonToken()
{
    const QString token = QStringLiteral("p1.") + mintSecret();
    m_personTokens.insert(digest(token), m_account.personId);
    return token;
}

StandinState::IssuedSeat StandinState::addDevice(const QString &name, const QString &platform)
{
    StandinDevice device;
    device.id = QStringLiteral("dev-%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    device.name = name;
    device.platform = platform;
    const double nowMs = double(now().toMSecsSinceEpoch());
    device.created = nowMs;
    device.lastSeen = nowMs;
    m_devices.append(device);
    const QString token = QStringLiteral("d1.%1.%2.%3").arg(m_account.client, device.id, mintSecret());
    m_seatTokens.insert(digest(token), device.id);
    return {device, token};
}

bool StandinState::removeDevice(const QString &deviceId)
{
    const qsizetype removed = m_devices.removeIf([&](const StandinDevice &d) { return d.id == deviceId; });
    for (auto it = m_seatTokens.begin(); it != m_seatTokens.end();)
        it = it.value() == deviceId ? m_seatTokens.erase(it) : std::next(it);
    return removed > 0;
}

void StandinState::noteSeen(const QString &deviceId)
{
    const double nowMs = double(now().toMSecsSinceEpoch());
    for (StandinDevice &device : m_devices) {
        if (device.id != deviceId)
            continue;
        const double seen = resolve(device.lastSeen).toDouble();
        if (nowMs - seen >= kSeenEverySecs * 1000.0)
            device.lastSeen = nowMs;
    }
}

QJsonObject StandinState::deviceJson(const StandinDevice &device, const QString &callerDeviceId) const
{
    return {
        {QStringLiteral("id"), device.id},
        {QStringLiteral("name"), device.name},
        {QStringLiteral("platform"), device.platform},
        {QStringLiteral("created"), resolve(device.created)},
        {QStringLiteral("lastSeen"), resolve(device.lastSeen)},
        {QStringLiteral("push"), device.push},
        {QStringLiteral("current"), device.id == callerDeviceId},
    };
}

QJsonObject StandinState::servedPayload(const QString &name) const
{
    return resolve(m_payloads.value(name)).toObject();
}
