/*
 * Keeps the service's people, devices, tokens and payloads in memory, one book per person, and
 * answers for them against a clock. loadSeed() has to run first: it stores the owner, then the
 * owner's payloads, then everyone else, since later steps read what earlier ones stored. Tokens
 * are looked up by digest and lead to a device or a person. An Acting object switches the book
 * that is read for as long as it lives, with the owner as the fallback. Seeded dates stay as
 * written in storage and are resolved when served.
 */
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
// Five failures within 60 seconds throttle sign-in; a device's last-seen time is rewritten only
// once it is at least 300 seconds old.
constexpr int kThrottleFailures = 5;
constexpr qint64 kThrottleWindowSecs = 60;
constexpr qint64 kSeenEverySecs = 5 * 60;

// The token maps are keyed by this digest, so a token that is presented must be hashed the same
// way before it is looked up.
QByteArray digest(const QString &token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

// Folds the differences of all bytes together instead of stopping at the first, so the time taken
// does not tell where two keys of equal length part.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

// Leaves personId unset for the caller to fill. The two dates are copied unresolved, because
// deviceJson() and noteSeen() resolve them on use.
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

// The clock must not be null, as it is read right here; m_loadedAt keeps this moment so that
// frame() can set it against the current one.
StandinState::StandinState(Clock *clock) : m_clock(clock), m_loadedAt(clock->now())
{ }

QDateTime StandinState::now() const
{
    return m_clock->now();
}

// The date depends on the account's zone: at 23:30 UTC it is already tomorrow for an account two
// hours ahead.
QDate StandinState::today() const
{
    return now().toTimeZone(account().zone).date();
}

SeedDates::Frame StandinState::frame() const
{
    const QTimeZone zone = account().zone;
    return {today(), SeedDates::anchorFor(m_loadedAt, now(), zone), zone};
}

// Falls back from the acting person to the owner, and to the empty m_none before a seed is loaded,
// so callers always get a valid reference.
const StandinState::Book &StandinState::book() const
{
    auto found = m_books.constFind(m_acting);
    if (found == m_books.cend())
        found = m_books.constFind(m_ownerId);
    return found != m_books.cend() ? *found : m_none;
}

const StandinAccount &StandinState::owner() const
{
    const auto found = m_books.constFind(m_ownerId);
    return found != m_books.cend() ? found->account : m_none.account;
}

// Null means there is no such person. The pointer leads into m_books, so don't keep it across a
// change to that container.
const StandinAccount *StandinState::accountOf(const QString &personId) const
{
    const auto found = m_books.constFind(personId);
    return found == m_books.cend() ? nullptr : &found->account;
}

// An unknown person acts as the owner. The previous value is remembered, so nested scopes unwind
// correctly as long as they end in reverse order.
StandinState::Acting::Acting(StandinState &state, const QString &personId) : m_state(state), m_was(state.m_acting)
{
    m_state.m_acting = state.m_books.contains(personId) ? personId : state.m_ownerId;
}

StandinState::Acting::~Acting()
{
    m_state.m_acting = m_was;
}

// On failure `error` is filled and `out` is left untouched; neither pointer is checked for null.
bool StandinState::readJson(const QString &path, QJsonObject *out, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open seed %1").arg(path);
        return false;
    }
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        *error = QStringLiteral("seed %1 is not a JSON object: %2").arg(path, parse.errorString());
        return false;
    }
    *out = doc.object();
    return true;
}

// Reads every file before storing anything, so a malformed one among them fails the load early.
// The listing does not descend into "newcomer/", which loadPeople() reads itself. A missing
// people.json is accepted and simply adds nobody.
bool StandinState::loadSeed(QString *error)
{
    const QDir dir(QStringLiteral(":/standin/seed"));
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    QJsonObject account;
    QJsonObject people;
    QHash<QString, QJsonObject> payloads;
    for (const QString &file : files) {
        QJsonObject object;
        if (!readJson(dir.filePath(file), &object, error))
            return false;
        const QString name = QFileInfo(file).completeBaseName();
        if (name == QLatin1String("account"))
            account = object;
        else if (name == QLatin1String("people"))
            people = object;
        else
            payloads.insert(name, object);
    }
    if (account.isEmpty()) {
        *error = QStringLiteral("seed has no account.json");
        return false;
    }
    if (!loadAccount(account, error))
        return false;
    // Needs the m_ownerId that loadAccount() has just set, and must come before loadPeople(),
    // which copies the owner's "trust" payload.
    m_books[m_ownerId].payloads = payloads;
    return loadPeople(people, error);
}

bool StandinState::loadAccount(const QJsonObject &seed, QString *error)
{
    const QJsonObject person = seed.value(QLatin1String("person")).toObject();
    const QJsonObject password = seed.value(QLatin1String("password")).toObject();
    StandinAccount account;
    account.personId = person.value(QLatin1String("id")).toString();
    account.name = person.value(QLatin1String("name")).toString();
    account.first = person.value(QLatin1String("first")).toString();
    account.email = person.value(QLatin1String("email")).toString();
    account.client = seed.value(QLatin1String("client")).toString();
    account.assistantName = seed.value(QLatin1String("cosName")).toString();
    account.zone = QTimeZone(seed.value(QLatin1String("tz")).toString().toUtf8());
    m_passwordSalt = password.value(QLatin1String("salt")).toString().toUtf8();
    m_passwordKey = QByteArray::fromHex(password.value(QLatin1String("pbkdf2Sha256")).toString().toLatin1());
    m_passwordIterations = password.value(QLatin1String("iterations")).toInt();
    // The key must be 32 bytes, that is 64 hex digits in the seed. A missing iteration count reads
    // as 0 and is refused here, before checkPassword() could use it.
    if (account.personId.isEmpty() || account.email.isEmpty() || account.client.isEmpty() || !account.zone.isValid()
        || m_passwordKey.size() != 32 || m_passwordIterations < 1) {
        *error = QStringLiteral("account.json lacks the person, client, zone or password");
        return false;
    }
    m_ownerId = account.personId;
    m_acting = m_ownerId;
    m_books[m_ownerId].account = account;

    m_seededPersonToken = seed.value(QLatin1String("personToken")).toString();
    // An absent token reads as an empty string; storing its digest would let an empty token pass
    // as the owner's.
    if (!m_seededPersonToken.isEmpty()) {
        m_personTokens.insert(digest(m_seededPersonToken), m_ownerId);
        m_seededPersonTokens.insert(m_ownerId, m_seededPersonToken);
    }
    for (const QJsonValue &value : seed.value(QLatin1String("devices")).toArray()) {
        const QJsonObject o = value.toObject();
        StandinDevice device = deviceFromSeed(o);
        if (device.id.isEmpty()) {
            *error = QStringLiteral("account.json has a device without an id");
            return false;
        }
        device.personId = m_ownerId;
        m_devices.append(device);
        const QString token = o.value(QLatin1String("token")).toString();
        if (!token.isEmpty()) {
            m_seatTokens.insert(digest(token), device.id);
            // Each seeded token is valid, but only the first one in the list is kept in plain
            // form.
            if (m_seededSeatToken.isEmpty())
                m_seededSeatToken = token;
        }
    }
    return true;
}

namespace {
// A newcomer's payload with their own words in it: "{{first}}", "{{name}}",
// "{{email}}" and "{{cos}}" inside any text become theirs.
QJsonValue personalised(const QJsonValue &value, const StandinAccount &account)
{
    // Replaces inside longer text too: "Hi {{first}}" becomes "Hi Ada" for a person whose first
    // name is Ada.
    if (value.isString()) {
        QString text = value.toString();
        text.replace(QLatin1String("{{first}}"), account.first)
            .replace(QLatin1String("{{name}}"), account.name)
            .replace(QLatin1String("{{email}}"), account.email)
            .replace(QLatin1String("{{cos}}"), account.assistantName);
        return text;
    }
    if (value.isArray()) {
        QJsonArray out;
        for (const QJsonValue &item : value.toArray())
            out.append(personalised(item, account));
        return out;
    }
    // Only the values are personalised; keys are copied as they stand.
    if (value.isObject()) {
        QJsonObject out;
        const QJsonObject in = value.toObject();
        for (auto it = in.begin(); it != in.end(); ++it)
            out.insert(it.key(), personalised(it.value(), account));
        return out;
    }
    // Numbers, booleans and null hold no text and pass through unchanged.
    return value;
}
} // namespace

// Every other seeded person starts as a newcomer does: the newcomer payloads
// under "newcomer/", in their own name.
bool StandinState::loadPeople(const QJsonObject &seed, QString *error)
{
    m_people = seed.value(QLatin1String("people")).toArray();
    const QDir dir(QStringLiteral(":/standin/seed/newcomer"));
    QHash<QString, QJsonObject> newcomer;
    for (const QString &file : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QJsonObject object;
        if (!readJson(dir.filePath(file), &object, error))
            return false;
        newcomer.insert(QFileInfo(file).completeBaseName(), object);
    }
    for (const QJsonValue &value : std::as_const(m_people)) {
        const QJsonObject o = value.toObject();
        StandinAccount account;
        account.personId = o.value(QLatin1String("id")).toString();
        // Skips entries without an id and people who already have a book. The owner therefore
        // keeps the account loaded earlier, and the first of two entries with the same id wins.
        if (account.personId.isEmpty() || m_books.contains(account.personId))
            continue;
        account.name = o.value(QLatin1String("name")).toString();
        account.first = o.value(QLatin1String("first")).toString();
        account.email = o.value(QLatin1String("email")).toString();
        account.client = o.value(QLatin1String("client")).toString();
        account.assistantName = o.value(QLatin1String("cosName")).toString();
        const QString tz = o.value(QLatin1String("tz")).toString();
        // A missing zone borrows the owner's, while a name that is given but unknown yields an
        // invalid zone and fails the load below.
        account.zone = tz.isEmpty() ? owner().zone : QTimeZone(tz.toUtf8());
        if (account.email.isEmpty() || account.client.isEmpty() || !account.zone.isValid()) {
            *error = QStringLiteral("people.json: %1 lacks an email, client or zone").arg(account.personId);
            return false;
        }
        Book &book = m_books[account.personId];
        book.account = account;
        for (auto it = newcomer.cbegin(); it != newcomer.cend(); ++it)
            book.payloads.insert(it.key(), personalised(it.value(), account).toObject());
        // The same checks watch every seat.
        book.payloads.insert(QStringLiteral("trust"), m_books.value(m_ownerId).payloads.value(QStringLiteral("trust")));
        const QString token = o.value(QLatin1String("personToken")).toString();
        if (!token.isEmpty()) {
            m_personTokens.insert(digest(token), account.personId);
            m_seededPersonTokens.insert(account.personId, token);
        }
    }
    return true;
}

// Trims only the address passed in and ignores case. Accounts without an email are passed over, so
// an empty address finds nobody.
const StandinAccount *StandinState::accountByEmail(const QString &email) const
{
    for (const Book &book : m_books) {
        if (!book.account.email.isEmpty() && book.account.email.compare(email.trimmed(), Qt::CaseInsensitive) == 0)
            return &book.account;
    }
    return nullptr;
}

// There is one password, the owner's; the address of any other seeded person fails even with the
// right password.
bool StandinState::checkPassword(const QString &email, const QString &password) const
{
    // Work through the digest even for an unknown address, so both cost the same.
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(),
                                                              m_passwordSalt, m_passwordIterations,
                                                              quint64(m_passwordKey.size()));
    // Both comparisons are finished before they are combined, so a wrong address does not skip the
    // key check.
    const bool keyMatches = sameBytes(key, m_passwordKey);
    const bool emailMatches = email.trimmed().compare(owner().email, Qt::CaseInsensitive) == 0;
    return keyMatches && emailMatches;
}

// A failure exactly 60 seconds old no longer counts. With failures at seconds 0, 10, 20, 30 and
// 40, sign-in is throttled until second 60, when the first drops out and four remain.
bool StandinState::signInThrottled() const
{
    const QDateTime since = now().addSecs(-kThrottleWindowSecs);
    int recent = 0;
    for (const QDateTime &at : m_signInFailures)
        recent += at > since ? 1 : 0;
    return recent >= kThrottleFailures;
}

// Drops what signInThrottled() would no longer count, using the same boundary, so the list does
// not grow without end.
void StandinState::noteSignInFailure()
{
    const QDateTime since = now().addSecs(-kThrottleWindowSecs);
    m_signInFailures.removeIf([&](const QDateTime &at) { return at <= since; });
    m_signInFailures.append(now());
}

// An unknown token gives an empty id, which callers must treat as not signed in.
QString StandinState::deviceForSeatToken(const QString &token) const
{
    return m_seatTokens.value(digest(token));
}

QString StandinState::personForToken(const QString &token) const
{
    return m_personTokens.value(digest(token));
}

QString StandinState::personForDevice(const QString &deviceId) const
{
    for (const StandinDevice &device : m_devices) {
        if (device.id == deviceId)
            return device.personId;
    }
    return {};
}

QString StandinState::mintSecret() const
{
    return SignInCrypto::randomString(24);
}

QString StandinState::issuePersonToken()
{
    return issuePersonToken(account().personId);
}

// Only the digest is stored, so the returned string cannot be recovered later. Tokens issued to
// the same person before stay valid.
QString StandinState::issuePersonToken(const QString &personId)
{
    const QString token = QStringLiteral("p1.") + mintSecret();
    m_personTokens.insert(digest(token), personId);
    return token;
}

StandinState::IssuedSeat StandinState::addDevice(const QString &name, const QString &platform)
{
    return addDevice(account().personId, name, platform);
}

// An unknown person's device goes to the owner, and so does the client part of its token. The
// token is handed out only in this result, since the state keeps just its digest.
StandinState::IssuedSeat StandinState::addDevice(const QString &personId, const QString &name,
                                                 const QString &platform)
{
    const StandinAccount *seat = accountOf(personId);
    StandinDevice device;
    // Pads the random number to eight hex digits, so 42 gives "dev-0000002a".
    device.id = QStringLiteral("dev-%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    device.personId = seat ? seat->personId : m_ownerId;
    device.name = name;
    device.platform = platform;
    const double nowMs = double(now().toMSecsSinceEpoch());
    device.created = nowMs;
    device.lastSeen = nowMs;
    m_devices.append(device);
    const QString client = seat ? seat->client : owner().client;
    const QString token = QStringLiteral("d1.%1.%2.%3").arg(client, device.id, mintSecret());
    m_seatTokens.insert(digest(token), device.id);
    return {device, token};
}

// The token map is keyed by digest, so the device's tokens are found by walking the values;
// erase() returns the next entry, which keeps the walk valid. Returns false when no device had the
// id.
bool StandinState::removeDevice(const QString &deviceId)
{
    const qsizetype removed = m_devices.removeIf([&](const StandinDevice &d) { return d.id == deviceId; });
    for (auto it = m_seatTokens.begin(); it != m_seatTokens.end();)
        it = it.value() == deviceId ? m_seatTokens.erase(it) : std::next(it);
    return removed > 0;
}

// Ends the person's sign-ins and seats but keeps their book, so the account and its payloads
// remain.
void StandinState::forgetPerson(const QString &personId)
{
    for (auto it = m_personTokens.begin(); it != m_personTokens.end();)
        it = it.value() == personId ? m_personTokens.erase(it) : std::next(it);
    // devicesOf() returns copies, which lets removeDevice() shrink m_devices during the loop.
    for (const StandinDevice &device : devicesOf(personId))
        removeDevice(device.id);
}

QList<StandinDevice> StandinState::devicesOf(const QString &personId) const
{
    QList<StandinDevice> own;
    for (const StandinDevice &device : m_devices) {
        if (device.personId == personId)
            own.append(device);
    }
    return own;
}

void StandinState::noteSeen(const QString &deviceId)
{
    const double nowMs = double(now().toMSecsSinceEpoch());
    for (StandinDevice &device : m_devices) {
        if (device.id != deviceId)
            continue;
        // The stored time may still be a seed value, so it is resolved before the subtraction. A
        // device last seen at 10:00:00 is left alone at 10:04:59 and updated at 10:05:00.
        const double seen = resolve(device.lastSeen).toDouble();
        if (nowMs - seen >= kSeenEverySecs * 1000.0)
            device.lastSeen = nowMs;
    }
}

// Resolves the dates on each call, so the stored device keeps its seed form. "current" is true
// only for the device that is asking.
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

// Reads from the acting person's book and resolves a copy, leaving the stored payload as it was. A
// name that is not stored is resolved as an empty object.
QJsonObject StandinState::servedPayload(const QString &name) const
{
    return resolve(book().payloads.value(name)).toObject();
}

// Gives direct access to the stored, unresolved payload, so writes show up in later
// servedPayload() calls. An unknown person means the owner, and a missing name is created empty.
// Use the reference at once, as adding people or payloads may invalidate it.
QJsonObject &StandinState::payloadOf(const QString &personId, const QString &name)
{
    return m_books[m_books.contains(personId) ? personId : m_ownerId].payloads[name];
}
