#pragma once
#include "devices/HapticFeedback.h"
#include "devices/HapticKind.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

enum class DecisionFeedback;

// The name of a tactile event that models raise and screens play.
class HapticWord
{
public:
    enum Value { press, start, saved, undone, failed, handled, select, stamp, pulse, setDown };

    constexpr HapticWord(Value value) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    QString rawValue() const;
    HapticKind kind() const;
    // Confirmations always play; celebrations follow the person's switch.
    bool plays(bool celebrationsOn) const { return kind() == HapticKind::confirmation || celebrationsOn; }
    HapticFeedback feedback() const;

    static QList<HapticWord> allCases();
    // Exact, case-sensitive match of the raw text.
    static std::optional<HapticWord> fromRaw(const QString &text);
    // The word played for an event of the undo coordinator.
    static HapticWord forDecision(DecisionFeedback feedback);

private:
    Value m_value;
};

inline size_t qHash(HapticWord word, size_t seed = 0)
{
    return qHash(word.rawValue(), seed);
}
