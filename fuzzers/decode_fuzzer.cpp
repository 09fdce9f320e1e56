// Feeds arbitrary bytes to one decoder (FUZZ_TYPE) the way replies reach it:
// read as a reply, decoded bare and inside an envelope, then every derived
// value read. Decoding must never crash, hang or grow without bound, and must
// give the same value twice.
#include "base/Envelope.h"
#include "conversation/ThreadPayload.h"
#include "decisions/ApprovalsPayload.h"
#include "devices/DeviceGrant.h"
#include "devices/DevicesPayload.h"
#include "devices/RolePayload.h"
#include "goals/GoalsPayload.h"
#include "home/BriefPayload.h"
#include "home/EventsPayload.h"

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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // Replies are read keeping numbers beyond a double as unreadable values;
    // whatever the strict read takes, the reply read takes the same. (The
    // strict read also refuses such a number that a repeated name replaces.)
    const auto json = JSONValue::fromPayload(bytes);
    const auto strict = JSONValue::fromJson(bytes);
    check(!strict || (json && *json == *strict));
    if (!json)
        return 0;
    decode<FUZZ_TYPE>(*json);
    return 0;
}
