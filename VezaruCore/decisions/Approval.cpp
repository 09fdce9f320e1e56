/*
 * Decodes a draft that waits for a decision and answers questions about its state and tool
 * arguments. Only the id is required, while the display block is optional and read by its own
 * type.
 */
#include "decisions/Approval.h"

bool Approval::isFailed() const
{
    // Either sign is enough: the flag, or the exact status word "failed".
    return failed || status == u"failed";
}

std::optional<JSONValue> Approval::arg(const QString &key) const
{
    const auto it = args.constFind(key);
    if (it == args.cend())
        return std::nullopt;
    // The value is returned as a copy, so it stays valid when the approval changes or goes away.
    return it.value();
}

std::optional<QString> Approval::argText(const QString &key) const
{
    const auto value = arg(key);
    auto text = value ? value->text() : std::nullopt;
    // Trimming serves only this test. " Bob " is returned with its spaces, while "  " gives none.
    if (!text || text->trimmed().isEmpty())
        return std::nullopt;
    return text;
}

template <typename J> Decoded<Approval> Approval::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    // The other fields fall back to defaults, but a draft without an id fails as a whole.
    const auto id = in->string(K::id);
    if (!id)
        return Lenient<K>::missing(K::id);
    Approval out;
    out.id = *id;
    out.type = in->lenientString(K::type);
    out.status = in->lenientString(K::status);
    out.created = in->lenientString(K::created);
    out.summary = in->lenientString(K::summary);
    out.args = in->members(K::args);
    out.kind = in->lenientString(K::kind);
    out.failed = in->flag(K::failed);
    out.from = in->lenientString(K::from);
    out.goal = in->lenientString(K::goal);
    out.display = in->template record<ApprovalDisplay>(K::display);
    return out;
}

Decoded<Approval> Approval::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<Approval> Approval::decode(const JSONView &json)
{
    return read(json);
}

size_t qHash(const Approval &a, size_t seed)
{
    // The argument map and the optional display are hashed on their own first, then mixed in with
    // the plain fields.
    return qHashMulti(seed, a.id, a.type, a.status, a.created, a.summary, qHash(a.args, seed), a.kind, a.failed, a.from,
                      a.goal, qHashOptional(a.display, seed));
}
