#pragma once
#include "base/Lenient.h"

#include <QList>
#include <QString>

#include <optional>

// The fifteen face outlines a goal's helper can have.
enum class HelperShape {
    pebble,
    roundedSquare,
    tallCapsule,
    softTriangle,
    wideOval,
    egg,
    softDiamond,
    softHexagon,
    cushion,
    softPentagon,
    softOctagon,
    leaf,
    wideCapsule,
    gumdrop,
    circle,
};

namespace HelperShapes {
// "pebble", "rounded-square", ...
QString rawValue(HelperShape shape);
// Exact match of a raw value; none for any other text.
std::optional<HelperShape> fromRaw(const QString &raw);
const QList<HelperShape> &all();
} // namespace HelperShapes

inline size_t qHash(HelperShape shape, size_t seed = 0)
{
    return qHash(HelperShapes::rawValue(shape), seed);
}

// A goal's helper: its name, face, colour and what the person knows of it.
struct HelperIdentity
{
    VEZARU_JSON_KEYS(name, shape, colour, initial, met, introShown, reasonLine, knows)
    QString name;
    HelperShape shape = HelperShape::pebble;
    QString colour; // hex text
    QString initial; // the name's first character when none is sent
    bool met = true;
    bool introShown = true;
    QString reasonLine;
    QString knows;

    // The helper of a goal that names none.
    static HelperIdentity fallback() { return make({}, HelperShape::pebble, {}, {}, true, true, {}, {}); }
    // From its eight fields; an empty initial becomes the name's first character.
    static HelperIdentity make(const QString &name, HelperShape shape, const QString &colour, const QString &initial,
                               bool met, bool introShown, const QString &reasonLine, const QString &knows);

    static Decoded<HelperIdentity> decode(const JSONValue &json);
    bool operator==(const HelperIdentity &) const = default;
};

size_t qHash(const HelperIdentity &helper, size_t seed = 0);
