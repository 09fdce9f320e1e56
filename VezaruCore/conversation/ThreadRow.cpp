/*
 * Decodes one conversation row and builds the text shown for it, in which attached files appear as
 * a closing line of names. The raw text is left untouched, so callers can still get it without
 * that line.
 */
#include "conversation/ThreadRow.h"

std::optional<QString> ThreadRow::attachmentLine() const
{
    if (attachments.isEmpty())
        return std::nullopt;
    QStringList names;
    names.reserve(attachments.size());
    for (const ThreadAttachment &a : attachments)
        names.append(a.name);
    const QString prefix = dir == u"in" ? QStringLiteral("Sent: ") : QStringLiteral("Attached: ");
    return prefix + names.join(QStringLiteral(", "));
}

QString ThreadRow::displayText() const
{
    const auto line = attachmentLine();
    if (!line)
        return text;
    // Without this case a row with files only would start with an empty line.
    if (text.isEmpty())
        return *line;
    // "Hello" from the person with a.txt and b.txt gives "Hello", a line break, then "Sent: a.txt,
    // b.txt".
    return text + u'\n' + *line;
}

template <typename J> Decoded<ThreadRow> ThreadRow::read(const J &json)
{
    const auto in = Lenient<K, J>::open(json);
    if (!in)
        return in.failure();
    ThreadRow out;
    out.ts = in->lenientString(K::ts);
    out.dir = in->lenientString(K::dir);
    out.src = in->lenientString(K::src);
    out.text = in->lenientString(K::text);
    out.who = in->lenientString(K::who);
    out.kind = in->lenientString(K::kind);
    out.pid = in->lenientString(K::pid);
    out.rid = in->lenientString(K::rid);
    out.choices = in->strings(K::choices);
    out.attachments = in->template list<ThreadAttachment>(K::att);
    out.cid = in->lenientString(K::cid);
    return out;
}

Decoded<ThreadRow> ThreadRow::decode(const JSONValue &json)
{
    return read(json);
}

Decoded<ThreadRow> ThreadRow::decode(const JSONView &json)
{
    return read(json);
}

size_t qHash(const ThreadRow &r, size_t seed)
{
    // Covers the same fields as the defaulted ==. A new field joins that comparison by itself but
    // has to be added here by hand.
    return qHashMulti(seed, r.ts, r.dir, r.src, r.text, r.who, r.kind, r.pid, r.rid, r.choices,
                      qHashRange(r.attachments.cbegin(), r.attachments.cend(), seed), r.cid);
}
