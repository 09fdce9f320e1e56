/*
 * Maps face shapes to their wire texts and back, and builds, decodes and hashes a helper. One
 * table serves both directions and the list of shapes. Decoding passes through make(), so the rule
 * for an empty initial holds for decoded and hand-built helpers alike.
 */
#include "goals/HelperIdentity.h"

#include "base/Graphemes.h"

namespace HelperShapes {

namespace {
struct Named
{
    HelperShape shape;
    const char *raw;
};
// A new shape needs a row here: without one its raw value is empty, fromRaw cannot yield it and
// all() leaves it out. The row order is the order all() returns.
constexpr Named kShapes[] = {
    {HelperShape::pebble, "pebble"},
    {HelperShape::roundedSquare, "rounded-square"},
    {HelperShape::tallCapsule, "tall-capsule"},
    {HelperShape::softTriangle, "soft-triangle"},
    {HelperShape::wideOval, "wide-oval"},
    {HelperShape::egg, "egg"},
    {HelperShape::softDiamond, "soft-diamond"},
    {HelperShape::softHexagon, "soft-hexagon"},
    {HelperShape::cushion, "cushion"},
    {HelperShape::softPentagon, "soft-pentagon"},
    {HelperShape::softOctagon, "soft-octagon"},
    {HelperShape::leaf, "leaf"},
    {HelperShape::wideCapsule, "wide-capsule"},
    {HelperShape::gumdrop, "gumdrop"},
    {HelperShape::circle, "circle"},
};
} // namespace

QString rawValue(HelperShape shape)
{
    for (const Named &named : kShapes)
        if (named.shape == shape)
            return QString::fromLatin1(named.raw);
    return {};
}

std::optional<HelperShape> fromRaw(const QString &raw)
{
    for (const Named &named : kShapes)
        if (raw == QLatin1StringView(named.raw))
            return named.shape;
    return std::nullopt;
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QList<HelperShape> &all()
{
    static const QList<HelperShape> shapes = [] {
        QList<HelperShape> out;
        for (const Named &named : kShapes)
            out.append(named.shape);
        return out;
    }();
    return shapes;
}

} // namespace HelperShapes

HelperIdentity HelperIdentity::make(const QString &name, HelperShape shape, const QString &colour,
                                    const QString &initial, bool met, bool introShown, const QString &reasonLine,
                                    const QString &knows)
{
    return HelperIdentity{name, shape,      colour,     initial.isEmpty() ? Graphemes::first(name) : initial,
                          met,  introShown, reasonLine, knows};
}

// An unknown or missing shape becomes pebble instead of failing the helper. The name may come out
// empty here; callers that need one check it themselves, as helperFrom does.
Decoded<HelperIdentity> HelperIdentity::decode(const JSONValue &json)
{
    const auto in = Lenient<K>::open(json);
    if (!in)
        return in.failure();
    return make(in->lenientString(K::name),
                HelperShapes::fromRaw(in->lenientString(K::shape)).value_or(HelperShape::pebble),
                in->lenientString(K::colour), in->lenientString(K::initial), in->flag(K::met, true),
                in->flag(K::introShown, true), in->lenientString(K::reasonLine), in->lenientString(K::knows));
}

// Covers the same eight fields that operator== compares. A field hashed but not compared would let
// equal helpers hash differently.
size_t qHash(const HelperIdentity &h, size_t seed)
{
    return qHashMulti(seed, h.name, HelperShapes::rawValue(h.shape), h.colour, h.initial, h.met, h.introShown,
                      h.reasonLine, h.knows);
}
