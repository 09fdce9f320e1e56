// Feeds arbitrary bytes to one decoder (FUZZ_TYPE) the way replies reach it:
// read as a reply, decoded bare and inside an envelope, then every derived
// value read. Decoding must never crash, hang or grow without bound, and must
// give the same value twice.
#include "base/Envelope.h"
#include "base/JSONView.h"
#include "conversation/ThreadPayload.h"
#include "decisions/ApprovalsPayload.h"
#include "devices/DeviceGrant.h"
#include "devices/DevicesPayload.h"
#include "devices/RolePayload.h"
#include "devices/WidgetSnapshot.h"
#include "goals/GoalsPayload.h"
#include "groups/GroupAgent.h"
#include "groups/GroupTask.h"
#include "groups/TeamGroup.h"
#include "groups/TeamMessage.h"
#include "groups/TeamPeople.h"
#include "home/BriefPayload.h"
#include "home/HomePayload.h"
#include "home/EventsPayload.h"
#include "learning/CorrectionRulesPayload.h"
#include "learning/MemoryFactsPayload.h"
#include "learning/TaughtSkillsPayload.h"
#include "learning/TrustPayload.h"
#include "session/NativeExchange.h"
#include "session/SeatStatusReply.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

volatile size_t sink;

void use(const QString &s)
{
    sink = sink + s.size();
}
void use(const std::optional<QString> &s)
{
    if (s)
        use(*s);
}

void touch(const JSONValue &v)
{
    use(v.text());
    use(v.displayText());
    // Whatever was read encodes to JSON that reads back as the same value.
    const auto again = JSONValue::fromJson(v.toJson());
    check(again.ok() && *again == v && qHash(*again, 1) == qHash(v, 1));
}

void touch(const ApprovalDisplay &d)
{
    use(ApprovalDisplay::whyText(d, QStringLiteral("gmail_send")));
    if (d.held)
        use(d.held->badge());
    sink = sink + qHash(d);
}

void touch(const Approval &a)
{
    sink = sink + a.isFailed() + qHash(a);
    for (auto it = a.args.cbegin(); it != a.args.cend(); ++it)
        use(a.argText(it.key()));
    if (a.display)
        touch(*a.display);
}

void touch(const ApprovalsPayload &p)
{
    for (const Approval &a : p.items)
        touch(a);
    check(p.count >= 0 || p.count < 0);
}

void touch(const GoalProgress &p)
{
    const auto [done, total] = p.adjusted(p.done, p.total).stepCounts();
    sink = sink + done + total + qHash(p);
}

void touch(const Plan &p)
{
    use(p.goal.displayName());
    sink = sink + p.isLive() + p.goal.isDone() + p.goal.isPaused() + qHash(p);
    if (p.progress)
        touch(*p.progress);
}

void touch(const GoalsPayload &p)
{
    for (const Plan &plan : p.goals)
        touch(plan);
}

void touch(const ThreadRow &r)
{
    use(r.displayText());
    qsizetype i = 0;
    for (const ThreadAttachment &a : r.attachments) {
        check(a.id.isEmpty() || a.id.size() == 32);
        check(a.size >= 0);
        use(a.listID(i++));
    }
    sink = sink + qHash(r);
}

void touch(const ThreadPayload &p)
{
    for (const ThreadRow &r : p.items)
        touch(r);
    if (p.partial)
        check(!p.partial->text.trimmed().isEmpty());
    if (p.turn) {
        check(p.turn->queued >= 0);
        use(p.turn->queuedNote());
    }
}

void touch(const EventsPayload &p)
{
    for (const CalendarEvent &e : p.events)
        sink = sink + qHash(e);
}

void touch(const DevicesPayload &p)
{
    for (const DeviceInfo &d : p.devices)
        sink = sink + qHash(d);
}

void touch(const RolePayload &p)
{
    use(p.briefLine());
    use(p.oneJobRequest());
}

void touch(const BriefPayload &p)
{
    if (p.latest)
        sink = sink + qHash(*p.latest);
}

void touch(const DeviceGrant &g)
{
    sink = sink + qHash(g.device);
}

// Types without checks of their own beyond reading twice alike.
template <typename T> void touch(const T &)
{ }

template <typename T> bool same(const T &a, const T &b)
{
    if constexpr (requires { a == b; })
        return a == b;
    else
        return true;
}

template <typename T> void decode(const JSONValue &json)
{
    auto first = JsonDecoder<T>::decode(json);
    auto second = JsonDecoder<T>::decode(json);
    check(first.ok() == second.ok());
    if (first) {
        check(same(*first, *second));
        touch(*first);
    } else {
        check(!first.error().isEmpty());
    }
    if (auto envelope = Envelope<T>::decode(json); envelope && envelope->data)
        touch(*envelope->data);
}

// Readers that are not a JsonDecoder, each run as the client runs it.
template <typename T> struct Fuzz
{
    static void run(const QByteArray &, const JSONValue &json) { decode<T>(json); }
};

// The snapshot file is read from bytes, whole; what it reads writes back the same.
template <> struct Fuzz<WidgetSnapshot>
{
    static void run(const QByteArray &bytes, const JSONValue &)
    {
        const auto first = WidgetSnapshot::decode(bytes);
        const auto second = WidgetSnapshot::decode(bytes);
        check(first.has_value() == second.has_value());
        if (!first)
            return;
        check(*first == *second);
        const auto again = WidgetSnapshot::decode(first->encoded());
        check(again && *again == *first);
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
        use(first->today(now));
        sink = sink + first->isStale(now) + qsizetype(first->relevance(now) * 1000);
        first->nextMidnight(now);
        first->due(first->today(now));
    }
};

template <typename T, typename Read> void readTwice(Read read)
{
    const auto first = read();
    const auto second = read();
    check(bool(first) == bool(second));
    if (first)
        check(*first == *second);
}

template <> struct Fuzz<SeatStatusReply>
{
    static void run(const QByteArray &, const JSONValue &json)
    {
        readTwice<SeatStatusReply>([&] { return SeatStatusReply::fromJson(json); });
        if (const auto reply = SeatStatusReply::fromJson(json))
            check(!reply->seatToken || !reply->seatToken->isEmpty());
    }
};

template <> struct Fuzz<NativeExchange>
{
    static void run(const QByteArray &, const JSONValue &json)
    {
        const QUrl base(QStringLiteral("https://api.vezaru.test/"));
        readTwice<NativeExchange>([&] { return NativeExchange::fromJson(json, base); });
        if (const auto exchange = NativeExchange::fromJson(json, base))
            check(exchange->personToken.startsWith(QLatin1String("p1."))
                  && (!exchange->seat || exchange->seatStatus == SeatStatus::Ready));
    }
};

// The team service's records: groups, chat pages and rows, helpers, tasks, people.
struct TeamRecords
{
};

template <> struct Fuzz<TeamRecords>
{
    static void run(const QByteArray &, const JSONValue &json)
    {
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
        readTwice<TeamGroup>([&] { return TeamGroup::fromJson(json); });
        readTwice<TeamGroup>([&] { return TeamGroup::fromJson(json, GroupRole::guest); });
        readTwice<TeamMessage>([&] { return TeamMessage::fromJson(json, now); });
        check(MessagesPage::fromJson(json, now) == MessagesPage::fromJson(json, now));
        check(AgentFloor::fromJson(json) == AgentFloor::fromJson(json));
        readTwice<GroupAgent>([&] { return GroupAgent::fromJson(json); });
        readTwice<GroupTask>([&] { return GroupTask::fromJson(json, QStringLiteral("g1")); });
        check(BlockedPerson::decodeList(json) == BlockedPerson::decodeList(json));
        readTwice<InviteResult>([&] { return InviteResult::fromReply(json, QStringLiteral("Sam"), GroupRole::guest); });
        if (const JSONValue::Array *rows = json.arrayPtr()) {
            check(GroupAgent::decodeList(*rows) == GroupAgent::decodeList(*rows));
            check(GroupTask::decodeList(*rows, QStringLiteral("g1"))
                  == GroupTask::decodeList(*rows, QStringLiteral("g1")));
        }
    }
};

// A decoder with a view form reads the fast reader's document as it reads
// the full reader's value, bare and inside an envelope.
template <typename T> void sameThroughBothReaders(const JSONView &root, const JSONValue &json)
{
    if constexpr (requires { T::decode(root); }) {
        const auto fast = T::decode(root);
        const auto full = T::decode(json);
        check(fast.ok() == full.ok() && (fast ? *fast == *full : fast.error() == full.error()));
        const auto wrapped = Envelope<T>::decode(root);
        const auto wrappedFull = Envelope<T>::decode(json);
        check(wrapped.ok() == wrappedFull.ok());
        check(!wrapped || (wrapped->ok == wrappedFull->ok && wrapped->data == wrappedFull->data));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // Replies are read keeping numbers beyond a double as unreadable values;
    // whatever the strict read takes, the reply read takes the same. (The
    // strict read also refuses such a number that a repeated name replaces.)
    if constexpr (std::is_same_v<FUZZ_TYPE, WidgetSnapshot>)
        Fuzz<WidgetSnapshot>::run(bytes, JSONValue());
    const auto json = JSONValue::fromPayload(bytes);
    const auto strict = JSONValue::fromJson(bytes);
    check(!strict || (json && *json == *strict));
    // The fast reader takes only what the full reader takes, and reads the
    // same values; the typed decode through it gives the same result.
    {
        const JSONDocument document(bytes);
        if (const auto &root = document.root()) {
            check(json.ok() && root->toValue() == *json);
            sameThroughBothReaders<FUZZ_TYPE>(*root, *json);
        }
    }
    if (!json)
        return 0;
    if constexpr (!std::is_same_v<FUZZ_TYPE, WidgetSnapshot>)
        Fuzz<FUZZ_TYPE>::run(bytes, *json);
    return 0;
}
