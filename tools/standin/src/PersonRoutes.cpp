// Person-level endpoints: the browser sign-in page and its code exchange, seat
// provisioning, the person token of a seat, and deleting the account.
//
// Besides the seeded account (whose seat is ready unless a test hook takes it
// away), seed/people.json holds people without a seat: one whose seat, once
// started, is set up for a few status polls, one on the waitlist and one who
// is not invited, and one whose seat was asked for once and then dropped by
// the service (sign-in still says queued, the status says none until it is
// started again). Each has an account of their own (StandinState): a seat that
// comes ready is a device on that person's own seat, and a first run goes on
// into the app with their own name and data.
#include "PersonRoutes.h"
#include "Routes.h"
#include "StandinServer.h"
#include "StandinTeam.h"

#include "base/QueryItems.h"
#include "session/SignInCrypto.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

using Access = StandinServer::Access;

// Compared in seconds with "greater than", so a code still works at exactly ten minutes. The
// deletion code's limit is tested the same way.
constexpr int kNativeCodeMinutes = 10;
constexpr int kDeletionCodeMinutes = 15; // as the deletion sheet tells the person
// The fifth wrong try is the one that erases the code.
constexpr int kDeletionTries = 5;
constexpr int kCodeRequestsPerMinute = 3;

// Lapsed: asked for once, its setup dropped; sign-in replies still say
// queued, the status says none until it is started again.
enum class Seat { None, Provisioning, Ready, Waitlist, NotInvited, Lapsed };

// One person's sign-in, seat and deletion state. The handlers change it in place through pointers
// into PersonDesk::people.
struct Person
{
    QString id;
    QString name;
    QString email;
    Seat seat = Seat::None;
    int setupPolls = 0; // status asks a started seat stays queued or provisioning
    // Goes up with each status ask while the seat is being set up, and back to 0 when a seat is
    // started or taken away.
    int polled = 0;
    QStringList stages;
    bool deleteAtOnce = true; // false: the team finishes it
    // The record stays in the list with this flag set, so code that finds a person has to look at
    // the flag before acting for them.
    bool deleted = false;
    QString deviceName = QStringLiteral("Device");
    QString platform = QStringLiteral("other");
    // Empty means the next seatSession() adds a new device. exchange() and setSeatless() clear it
    // for that purpose.
    QString seatToken; // this person's device on the seat, once ready
};

// What a one-time code stands for until exchange() takes it: the challenge its verifier must
// answer, and whose sign-in it is.
struct NativeGrant
{
    QString challenge;
    QString personId;
    // Taken from the state's clock, and compared with that same clock when the code is used.
    QDateTime issued;
};

// Asking again replaces the whole entry, so the old code stops working and the wrong tries start
// from 0.
struct DeletionCode
{
    QString code;
    QDateTime issued;
    int wrongTries = 0;
};

// What the person routes remember; lives as a child of the server.
class PersonDesk : public QObject
{
public:
    using QObject::QObject;
    // find() returns pointers into this list. seedPeople() fills it before the routes are
    // registered; appending later could move the entries and leave such a pointer dangling.
    QList<Person> people; // the seeded account first
    QHash<QString, NativeGrant> nativeCodes; // one-time code -> grant
    QHash<QString, DeletionCode> deletionCodes; // person id -> code
    QHash<QString, QList<QDateTime>> codeAsks; // person id -> recent code requests

    // Reuses the const search and takes the const off again, which is allowed because this
    // overload is called on a non-const desk. Null when nobody has the id.
    Person *find(const QString &id) { return const_cast<Person *>(std::as_const(*this).find(id)); }
    const Person *find(const QString &id) const
    {
        for (const Person &person : people) {
            if (person.id == id)
                return &person;
        }
        return nullptr;
    }
};

// Two characters for each byte, so 32 bytes give 64. The buffer may start uninitialized because
// the loop writes to every position.
QString randomHex(int bytes)
{
    QByteArray data(bytes, Qt::Uninitialized);
    for (char &c : data)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(data.toHex());
}

QString bearer(const StandinRequest &request)
{
    // The value is trimmed before its length is checked, so "Bearer" with nothing after it is six
    // characters long and gives an empty token. The scheme's letter case does not matter.
    const QByteArray value = request.header("authorization").trimmed();
    if (value.size() < 7 || qstrnicmp(value.constData(), "bearer ", 7) != 0)
        return {};
    return QString::fromUtf8(value.mid(7).trimmed());
}

Seat seatFromSeed(const QString &word)
{
    if (word == QLatin1String("waitlist"))
        return Seat::Waitlist;
    if (word == QLatin1String("not-invited"))
        return Seat::NotInvited;
    if (word == QLatin1String("ready"))
        return Seat::Ready;
    if (word == QLatin1String("lapsed"))
        return Seat::Lapsed;
    // A missing or unknown word means no seat. There is no word for Provisioning, which a person
    // reaches through startSeat().
    return Seat::None;
}

// The word for sign-in replies. Waitlist and NotInvited both fall to "none"; the person learns
// which it is from startSeat(). Lapsed says "queued" here, while statusBody() says "none".
QString seatWord(Seat seat)
{
    switch (seat) {
    case Seat::Provisioning:
        return QStringLiteral("provisioning");
    case Seat::Ready:
        return QStringLiteral("ready");
    case Seat::Lapsed:
        return QStringLiteral("queued");
    default:
        return QStringLiteral("none");
    }
}

StandinReply unauthorized()
{
    return StandinReply::error(401, QStringLiteral("unauthorized"), QStringLiteral("Sign in again to continue."));
}

// The sign-in endpoints answer with the service's error body.
StandinReply expired()
{
    return StandinReply::error(400, QStringLiteral("expired"),
                               QStringLiteral("That sign-in has expired or was already used."));
}

// A refusal in the shape the person endpoints use: "ok" false with a "code".
StandinReply refusal(int status, const QString &code, const QString &message = {})
{
    QJsonObject body{{QStringLiteral("ok"), false}, {QStringLiteral("code"), code}};
    // The "error" key is left out altogether when there is no message, as with "rate" and
    // "wrong-code".
    if (!message.isEmpty())
        body.insert(QStringLiteral("error"), message);
    return StandinReply::json(body, status);
}

// The person as sign-in replies name them; "seat" only once theirs is ready.
QJsonObject personJson(const Person &person, const StandinState &state)
{
    QJsonObject who{{QStringLiteral("id"), person.id},
                    {QStringLiteral("name"), person.name},
                    {QStringLiteral("email"), person.email}};
    // The account is looked up separately from the person and may be null, so both it and the
    // Ready state are needed before the seat is named.
    const StandinAccount *account = state.accountOf(person.id);
    if (person.seat == Seat::Ready && account)
        who.insert(QStringLiteral("seat"), account->client);
    return who;
}

// The handlers behind the routes. It holds two references and no state of its own: what must last
// between requests lives in the desk or the server's state. That is why grantNativeCode() can use
// a temporary one.
class PersonRoutesImpl
{
public:
    PersonRoutesImpl(StandinServer &server, PersonDesk &desk) : server(server), desk(desk) { }

    StandinServer &server;
    PersonDesk &desk;

    StandinState &state() { return server.state(); }

    // The person a bearer person token belongs to, unless deleted.
    Person *caller(const StandinRequest &request)
    {
        // Goes from token to person id through the state, then from id to record through the desk.
        // Null covers a missing token, an unknown person and a deleted one, and the callers answer
        // them alike with 401.
        const QString token = bearer(request);
        if (token.isEmpty())
            return nullptr;
        Person *person = desk.find(state().personForToken(token));
        return person && !person->deleted ? person : nullptr;
    }

    QString issuePersonToken(const Person &person) { return state().issuePersonToken(person.id); }

    // The session of the person's device on the seat; made once and kept
    // while the device stays signed in.
    QJsonObject seatSession(Person &person)
    {
        const StandinAccount *own = state().accountOf(person.id);
        // A person without an account entry falls back to the owner's for the names, client and
        // time zone.
        const StandinAccount &account = own ? *own : state().owner();
        // A device is added when there is no token yet, or when the token no longer leads to one,
        // as after a sign-out. Otherwise the token is reused, so repeated status asks do not pile
        // up devices.
        if (person.seatToken.isEmpty() || state().deviceForSeatToken(person.seatToken).isEmpty())
            person.seatToken = state().addDevice(person.id, person.deviceName, person.platform).token;
        const QString deviceId = state().deviceForSeatToken(person.seatToken);
        // Starts with the id alone, which is what the reply carries if the list below has no
        // matching device.
        QJsonObject device{{QStringLiteral("id"), deviceId}};
        for (const StandinDevice &known : state().devices()) {
            if (known.id == deviceId)
                device = state().deviceJson(known, deviceId);
        }
        return {
            {QStringLiteral("token"), person.seatToken}, {QStringLiteral("device"), device},
            {QStringLiteral("client"), account.client},  {QStringLiteral("cosName"), account.assistantName},
            {QStringLiteral("name"), account.name},      {QStringLiteral("tz"), QString::fromUtf8(account.zone.id())},
        };
    }

    // The seat's status as the status and start endpoints tell it; a seat
    // being set up moves on by one step per ask.
    QJsonObject statusBody(Person &person, bool counts)
    {
        QJsonObject body{{QStringLiteral("ok"), true}};
        // The order of the tests matters: the count goes up just for a seat in setup and an ask
        // that counts. With setupPolls 2 the first two asks stay in setup, and the third, 3 > 2,
        // makes the seat ready. With 0 the first ask does.
        if (person.seat == Seat::Provisioning && counts && ++person.polled > person.setupPolls)
            person.seat = Seat::Ready;
        // Tested afresh rather than as an else, so the ask that completes the setup already
        // carries the session.
        if (person.seat == Seat::Ready) {
            body.insert(QStringLiteral("status"), QStringLiteral("ready"));
            body.insert(QStringLiteral("stage"), QStringLiteral("Ready"));
            body.insert(QStringLiteral("seat"), seatSession(person));
        } else if (person.seat == Seat::Provisioning) {
            body.insert(QStringLiteral("status"),
                        person.polled <= 1 ? QStringLiteral("queued") : QStringLiteral("provisioning"));
            // The first counted ask shows stage 0, and the list starts over when there are more
            // asks than stages. The guard also keeps an empty list from dividing by zero and a
            // count of 0 from giving index -1.
            const QString stage = person.stages.isEmpty() || person.polled < 1
                ? QString()
                : person.stages.at((person.polled - 1) % person.stages.size());
            body.insert(QStringLiteral("stage"), stage);
            // Two seconds for each ask still to come, the one that turns ready included. With
            // setupPolls 2 this tells 6 at the start, then 4, then 2.
            body.insert(QStringLiteral("etaSeconds"), 2 * (person.setupPolls - person.polled + 1));
        } else {
            // Lapsed, Waitlist and NotInvited end here together with None.
            body.insert(QStringLiteral("status"), QStringLiteral("none"));
            body.insert(QStringLiteral("stage"), QString());
        }
        return body;
    }

    // The browser page a person signs in on, stood in for: it sends the browser
    // straight back to the app with a code ("as" picks a seeded person).
    StandinReply nativePage(const StandinRequest &request)
    {
        const QString challenge = request.query.queryItemValue(QStringLiteral("challenge"), QUrl::FullyDecoded);
        const QString stateText = request.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        // Checked first, because the text goes into the redirect address as it is; the characters
        // allowed here need no escaping. Without a usable state there is nothing to send back to
        // the app, so this one failure is answered in the browser.
        if (!QueryItems::matchesWhole(stateText, QStringLiteral("[A-Za-z0-9_-]{16,128}")))
            return StandinReply::error(400, QStringLiteral("bad-request"),
                                       QStringLiteral("That request is not complete."));
        QString personId = request.query.queryItemValue(QStringLiteral("as"), QUrl::FullyDecoded);
        if (personId.isEmpty())
            personId = state().owner().personId;
        QString back = QStringLiteral("vezaru://signin?state=") + stateText;
        const Person *person = desk.find(personId);
        // From here on a failure travels to the app as "error=failed" beside its own state, and no
        // code is made.
        if (!QueryItems::matchesWhole(challenge, QStringLiteral("[A-Za-z0-9_-]{43}")) || !person || person->deleted)
            back += QStringLiteral("&error=failed");
        else
            back += QStringLiteral("&code=") + grant(challenge, personId);
        StandinReply reply;
        reply.status = 302;
        // A redirect has no body, so it names no content type.
        reply.contentType.clear();
        reply.headers.emplaceBack("Location", back.toUtf8());
        return reply;
    }

    // Makes the code and remembers what it was given for. It does not check the challenge or the
    // person: nativePage() does so beforehand, and exchange() looks at both again.
    QString grant(const QString &challenge, const QString &personId)
    {
        const QString code = randomHex(32);
        desk.nativeCodes.insert(code, {challenge, personId, state().now()});
        return code;
    }

    StandinReply exchange(const StandinRequest &request)
    {
        bool ok = false;
        const QJsonObject body = request.jsonBody(&ok);
        const QString code = body.value(QLatin1String("code")).toString();
        const QString verifier = body.value(QLatin1String("verifier")).toString();
        if (!ok || code.isEmpty() || verifier.isEmpty())
            return StandinReply::error(400, QStringLiteral("bad-request"),
                                       QStringLiteral("That request is not complete."));
        const auto found = desk.nativeCodes.constFind(code);
        if (found == desk.nativeCodes.cend())
            return expired();
        // Copied before the erase, which leaves the iterator and what it points to invalid.
        const NativeGrant grant = *found;
        desk.nativeCodes.erase(found); // good once, even when the verifier is wrong
        // Tested before the verifier, so a late code is reported as expired whatever verifier came
        // with it.
        if (grant.issued.secsTo(state().now()) > kNativeCodeMinutes * 60)
            return expired();
        // Only the side that knows the verifier behind the challenge can use the code; having seen
        // the redirect is not enough.
        if (SignInCrypto::challenge(verifier) != grant.challenge)
            return StandinReply::error(400, QStringLiteral("verifier"), QString());
        Person *person = desk.find(grant.personId);
        // The person may have been deleted after the code was handed out.
        if (!person || person->deleted)
            return expired();

        const QJsonObject device = body.value(QLatin1String("device")).toObject();
        // Runs of white space become single spaces before the cut at 60 characters. The name and
        // platform have to be on the person before seatSession() below, which reads them when it
        // adds the device.
        const QString name = device.value(QLatin1String("name")).toString().simplified().left(60);
        const QString platform = device.value(QLatin1String("platform")).toString();
        person->deviceName = name.isEmpty() ? QStringLiteral("Device") : name;
        person->platform
            = QueryItems::matchesWhole(platform, QStringLiteral("[a-z]{1,16}")) ? platform : QStringLiteral("other");

        QJsonObject reply{{QStringLiteral("ok"), true},
                          {QStringLiteral("token"), issuePersonToken(*person)},
                          {QStringLiteral("seatStatus"), seatWord(person->seat)},
                          {QStringLiteral("person"), personJson(*person, state())}};
        if (person->seat == Seat::Ready) {
            // With a token still set, seatSession() would hand back the device of the earlier
            // sign-in.
            person->seatToken.clear(); // every sign-in is a device of its own
            reply.insert(QStringLiteral("seat"), seatSession(*person));
        }
        return StandinReply::json(reply);
    }

    // Starting is a change for None and Lapsed, answered with 202. A seat already in setup or
    // ready just gets its present status, so a second start does not set the progress back.
    StandinReply startSeat(const StandinRequest &request)
    {
        Person *person = caller(request);
        if (!person)
            return unauthorized();
        switch (person->seat) {
        case Seat::NotInvited:
            return refusal(403, QStringLiteral("not-invited"),
                           QStringLiteral("This account is not on the invite list."));
        case Seat::Waitlist:
            return refusal(503, QStringLiteral("full"), QStringLiteral("We are letting people in a few at a time."));
        case Seat::None:
        case Seat::Lapsed:
            person->seat = Seat::Provisioning;
            person->polled = 0;
            // Passing false keeps the start from using up a status ask, so this reply says
            // "queued" with an empty stage and the full estimate.
            return StandinReply::json(statusBody(*person, false), 202);
        default:
            return StandinReply::json(statusBody(*person, false));
        }
    }

    StandinReply seatStatus(const StandinRequest &request)
    {
        Person *person = caller(request);
        if (!person)
            return unauthorized();
        // The one caller that passes true: it is these asks that move the setup along.
        return StandinReply::json(statusBody(*person, true));
    }

    // Trades a seat session for a person token. It goes by the person id on the request instead of
    // a bearer person token, which is why its route is registered under Access::Seat.
    StandinReply personFromSeat(const StandinRequest &request)
    {
        Person *person = desk.find(request.personId);
        if (!person || person->deleted)
            return unauthorized();
        return StandinReply::json({{QStringLiteral("ok"), true}, {QStringLiteral("token"), issuePersonToken(*person)}});
    }

    StandinReply deleteRequest(const StandinRequest &request)
    {
        Person *person = caller(request);
        if (!person)
            return unauthorized();
        const QDateTime now = state().now();
        // A reference into the hash, where a first ask creates an empty list, so the pruning and
        // the append below both last.
        QList<QDateTime> &asks = desk.codeAsks[person->id];
        // Asks of 60 seconds ago or more drop out, which leaves the last minute. A fourth ask
        // within it is refused before it is recorded, so being refused does not lengthen the wait.
        asks.removeIf([&](const QDateTime &at) { return at.secsTo(now) >= 60; });
        if (asks.size() >= kCodeRequestsPerMinute)
            return refusal(429, QStringLiteral("rate"));
        asks.append(now);
        // Padded to six digits, so 4217 becomes "004217". It is kept and compared as text, so the
        // leading zeros count.
        const QString code
            = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
        desk.deletionCodes.insert(person->id, {code, now, 0});
        // Keeps the first character and the part after the at sign. The two asterisks are fixed
        // and do not show how long the name is.
        const QString masked
            = person->email.left(1) + QStringLiteral("**@") + person->email.section(QLatin1Char('@'), 1);
        return StandinReply::json({{QStringLiteral("ok"), true}, {QStringLiteral("sentTo"), masked}});
    }

    // Goes through the token, the typed word, the code's age and then the code itself. A missing
    // confirmation is refused before the code is looked at, so it costs no try.
    StandinReply deleteAccount(const StandinRequest &request)
    {
        Person *person = caller(request);
        if (!person)
            return unauthorized();
        bool ok = false;
        const QJsonObject body = request.jsonBody(&ok);
        if (!ok || body.value(QLatin1String("confirm")).toString() != QLatin1String("DELETE"))
            return refusal(400, QStringLiteral("confirm"), QStringLiteral("Type DELETE to confirm."));
        const auto found = desk.deletionCodes.find(person->id);
        // The test for the end comes first, since the entry cannot be read without one. Removing
        // by key serves both cases: it drops an expired code and does nothing when there is none.
        if (found == desk.deletionCodes.end() || found->issued.secsTo(state().now()) > kDeletionCodeMinutes * 60) {
            desk.deletionCodes.remove(person->id);
            return refusal(409, QStringLiteral("expired"));
        }
        if (body.value(QLatin1String("code")).toString() != found->code) {
            // Too many wrong tries use the code up.
            if (++found->wrongTries >= kDeletionTries)
                desk.deletionCodes.erase(found);
            return refusal(409, QStringLiteral("wrong-code"));
        }
        // Used up before the outcome is chosen, so asking again takes a new code even when the
        // team is to finish the deletion.
        desk.deletionCodes.erase(found);
        // Here nothing else changes: the person is not marked as deleted and their tokens go on
        // working.
        if (!person->deleteAtOnce)
            return StandinReply::json(
                {{QStringLiteral("ok"), true}, {QStringLiteral("status"), QStringLiteral("operator")}});
        deletePerson(*person);
        return StandinReply::json(
            {{QStringLiteral("ok"), true}, {QStringLiteral("status"), QStringLiteral("deleted")}});
    }

    // Gone: their tokens stop working and their devices are signed out.
    void deletePerson(Person &person)
    {
        person.deleted = true;
        state().forgetPerson(person.id);
        // The team part may not be there, so its absence is accepted.
        if (StandinTeam *team = StandinTeam::of(server))
            team->forget(person.id);
    }
};

// Puts the owner in first, then the seeded people in their order.
void seedPeople(StandinState &state, PersonDesk &desk)
{
    const StandinAccount &account = state.owner();
    Person owner;
    owner.id = account.personId;
    owner.name = account.name;
    owner.email = account.email;
    owner.seat = Seat::Ready;
    desk.people.append(owner);

    const QJsonArray seeded = state.seededPeople();
    for (const QJsonValue &value : seeded) {
        const QJsonObject o = value.toObject();
        Person person;
        person.id = o.value(QLatin1String("id")).toString();
        // An entry without an id, or with one already in the list, is skipped. The first one wins,
        // so a seeded person cannot replace the owner.
        if (person.id.isEmpty() || desk.find(person.id))
            continue;
        person.name = o.value(QLatin1String("name")).toString();
        person.email = o.value(QLatin1String("email")).toString();
        person.seat = seatFromSeed(o.value(QLatin1String("seat")).toString());
        person.setupPolls = o.value(QLatin1String("setupPolls")).toInt();
        for (const QJsonValue &stage : o.value(QLatin1String("stages")).toArray())
            person.stages.append(stage.toString());
        // Anything but "operator", a missing key included, means the account is deleted at once.
        person.deleteAtOnce = o.value(QLatin1String("deletion")).toString() != QLatin1String("operator");
        desk.people.append(person);
    }
}

PersonDesk *deskOf(const StandinServer &server)
{
    // PersonDesk has no Q_OBJECT of its own, so the search by type cannot tell it from another
    // QObject; the name does that, and must equal the one set in registerPersonRoutes(). Null
    // until that function has run.
    return server.findChild<PersonDesk *>(QStringLiteral("personDesk"), Qt::FindDirectChildrenOnly);
}

} // namespace

void registerPersonRoutes(StandinServer &server)
{
    // The server is its parent and deletes it, so the handlers may hold a plain reference to it.
    auto *desk = new PersonDesk(&server);
    desk->setObjectName(QStringLiteral("personDesk"));
    seedPeople(server.state(), *desk);
    // Shared because every route's closure keeps a copy; the object lives until the last of them
    // is gone.
    auto impl = std::make_shared<PersonRoutesImpl>(server, *desk);
    // Turns a member function into a route handler, so the routes below just name the method.
    const auto to = [impl](StandinReply (PersonRoutesImpl::*handler)(const StandinRequest &)) {
        return [impl, handler](const StandinRequest &request) { return ((*impl).*handler)(request); };
    };
    // Person-token routes check the token themselves: the people of the seed
    // are known here, not to the server's own check.
    server.route("GET", QStringLiteral("/auth/native"), Access::Open, to(&PersonRoutesImpl::nativePage));
    server.route("POST", QStringLiteral("/auth/native/exchange"), Access::Open, to(&PersonRoutesImpl::exchange));
    server.route("POST", QStringLiteral("/api/team/seat/start"), Access::Open, to(&PersonRoutesImpl::startSeat));
    server.route("GET", QStringLiteral("/api/team/seat/status"), Access::Open, to(&PersonRoutesImpl::seatStatus));
    server.route("POST", QStringLiteral("/auth/person-from-seat"), Access::Seat, to(&PersonRoutesImpl::personFromSeat));
    server.route("POST", QStringLiteral("/api/team/account/delete-request"), Access::Open,
                 to(&PersonRoutesImpl::deleteRequest));
    server.route("POST", QStringLiteral("/api/team/account/delete"), Access::Open,
                 to(&PersonRoutesImpl::deleteAccount));
}

namespace PersonRoutes {

// Gives a code without the browser page, for exchange() to accept like one from nativePage().
// Empty when the routes are not registered. An unknown person is not noticed here; exchange() then
// answers "expired".
QString grantNativeCode(StandinServer &server, const QString &challenge, const QString &personId)
{
    PersonDesk *desk = deskOf(server);
    if (!desk)
        return {};
    return PersonRoutesImpl(server, *desk).grant(challenge, personId);
}

// Returns the code without regard to its age; mailedDeletionCode() is the one that leaves out
// expired codes.
std::optional<QString> deletionCode(const StandinServer &server, const QString &personId)
{
    const PersonDesk *desk = deskOf(server);
    if (!desk || !desk->deletionCodes.contains(personId))
        return std::nullopt;
    return desk->deletionCodes.value(personId).code;
}

std::optional<MailedCode> mailedDeletionCode(const StandinServer &server, const QString &email)
{
    const PersonDesk *desk = deskOf(server);
    if (!desk)
        return std::nullopt;
    for (const Person &person : desk->people) {
        // Deleted people are passed over, so a live person with the same address further on can
        // still be found. The first live match settles it: with no current code the answer is
        // nothing, and the search stops.
        if (person.deleted || person.email.compare(email, Qt::CaseInsensitive) != 0)
            continue;
        const auto found = desk->deletionCodes.constFind(person.id);
        if (found == desk->deletionCodes.cend()
            || found->issued.secsTo(server.state().now()) > kDeletionCodeMinutes * 60)
            return std::nullopt;
        return MailedCode{found->code, kDeletionCodeMinutes};
    }
    return std::nullopt;
}

// Puts the owner back to before their first seat. Clearing the token means a new device is added
// once the seat is ready again, and setupPolls decides how many status asks that takes.
void setSeatless(StandinServer &server, int setupPolls)
{
    PersonDesk *desk = deskOf(server);
    Person *owner = desk ? desk->find(server.state().owner().personId) : nullptr;
    if (!owner)
        return;
    owner->seat = Seat::None;
    owner->setupPolls = setupPolls;
    owner->polled = 0;
    owner->seatToken.clear();
}

// Uses the token the state was seeded with instead of issuing one, so it works on a const server
// and changes nothing. The person names their seat just while it is ready, so after setSeatless()
// the reply has none.
QByteArray personOnlyReply(const StandinServer &server)
{
    const StandinState &state = server.state();
    const PersonDesk *desk = deskOf(server);
    const Person *owner = desk ? desk->find(state.owner().personId) : nullptr;
    if (!owner)
        return {};
    const QJsonObject reply{{QStringLiteral("ok"), true},
                            {QStringLiteral("token"), state.seededPersonToken()},
                            {QStringLiteral("person"), personJson(*owner, state)}};
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

std::optional<QString> readySeatFor(const StandinServer &server, const QString &email)
{
    const PersonDesk *desk = deskOf(server);
    if (!desk)
        return std::nullopt;
    for (const Person &person : desk->people) {
        // A match whose seat is not ready does not end the search. The given address is trimmed
        // and letter case is ignored.
        if (!person.deleted && person.seat == Seat::Ready
            && person.email.compare(email.trimmed(), Qt::CaseInsensitive) == 0)
            return person.id;
    }
    return std::nullopt;
}

bool isDeleted(const StandinServer &server, const QString &personId)
{
    PersonDesk *desk = deskOf(server);
    const Person *person = desk ? desk->find(personId) : nullptr;
    // False for an unknown id, and when there is no desk, so false does not mean that the person
    // exists.
    return person && person->deleted;
}

} // namespace PersonRoutes
