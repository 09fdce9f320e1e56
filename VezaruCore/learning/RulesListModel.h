#pragma once
#include "base/KeyedList.h"
#include "learning/CorrectionRulesPayload.h"

// The rules the assistant learned from the person's corrections, in the
// service's order (see KeyedList).
class RulesListModel : public KeyedList<CorrectionRulesPayload::Rule>
{
    Q_OBJECT

public:
    // Offered: a candidate ready for the person's yes; Learning: still
    // gathering corrections; Paused: retired because the person changed a
    // draft it shaped.
    enum class Stage { Active, Offered, Learning, Retired, Paused, Other };
    Q_ENUM(Stage)
    enum Role {
        RuleIdRole = Qt::UserRole + 1,
        StatementRole,
        WhyRole,
        StageRole,
        SignalCountRole,
        ActivatedAtRole,
        RetiredAtRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;
    static Stage stageOf(const CorrectionRulesPayload::Rule &rule);

protected:
    QString keyOf(const CorrectionRulesPayload::Rule &rule) const override { return rule.id; }
    QVariant roleData(const CorrectionRulesPayload::Rule &rule, int role) const override;
};
