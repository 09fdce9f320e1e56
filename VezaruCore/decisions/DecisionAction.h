#pragma once
#include <QString>

#include <optional>

// The decision on a draft. The raw value is the word sent to the service.
enum class DecisionAction { Approve, Cancel };

inline QString rawValue(DecisionAction action)
{
    return action == DecisionAction::Cancel ? QStringLiteral("cancel") : QStringLiteral("approve");
}

// Exactly "approve" or "cancel"; anything else is no action.
inline std::optional<DecisionAction> decisionActionFromRaw(const QString &raw)
{
    if (raw == QLatin1String("approve"))
        return DecisionAction::Approve;
    if (raw == QLatin1String("cancel"))
        return DecisionAction::Cancel;
    return std::nullopt;
}
