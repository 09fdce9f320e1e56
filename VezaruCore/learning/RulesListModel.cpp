/*
 * Exposes correction rules to views, reducing a rule's state word and flags to the one Stage value
 * that the stage role carries.
 */
#include "learning/RulesListModel.h"

QHash<int, QByteArray> RulesListModel::roleNames() const
{
    return {
        {RuleIdRole, "ruleId"},       {StatementRole, "statement"},     {WhyRole, "why"},
        {StageRole, "stage"},         {SignalCountRole, "signalCount"}, {ActivatedAtRole, "activatedAt"},
        {RetiredAtRole, "retiredAt"},
    };
}

// The state word decides first: ready counts only for a candidate and isSuspended only for a
// retired rule, so an active rule stays Active whatever ready says. An unknown or empty word gives
// Other.
RulesListModel::Stage RulesListModel::stageOf(const CorrectionRulesPayload::Rule &rule)
{
    if (rule.state == QLatin1String("active"))
        return Stage::Active;
    if (rule.state == QLatin1String("candidate"))
        return rule.ready ? Stage::Offered : Stage::Learning;
    if (rule.state == QLatin1String("retired"))
        return rule.isSuspended() ? Stage::Paused : Stage::Retired;
    return Stage::Other;
}

QVariant RulesListModel::roleData(const CorrectionRulesPayload::Rule &rule, int role) const
{
    switch (role) {
    case RuleIdRole:
        return rule.id;
    case StatementRole:
        return rule.statement;
    case WhyRole:
        return rule.why;
    case StageRole:
        // Views receive the enum as a plain number, Active being 0 and Offered 1, so reordering
        // Stage changes what they compare against.
        return int(stageOf(rule));
    case SignalCountRole:
        return rule.signalCount;
    case ActivatedAtRole:
        return rule.activatedAt;
    case RetiredAtRole:
        return rule.retiredAt;
    }
    return {};
}
