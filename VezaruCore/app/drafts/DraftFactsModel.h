#pragma once
#include "app/drafts/DraftFacts.h"
#include "base/GadgetList.h"

// Every listed draft's facts, one row per draft under the role `facts`. A
// draft whose facts did not move keeps its row untouched, so a decision on
// one draft changes that draft's row alone.
class DraftFactsModel : public GadgetList<DraftFacts>
{
    Q_OBJECT

public:
    explicit DraftFactsModel(QObject *parent = nullptr) : GadgetList(QByteArrayLiteral("facts"), parent) { }

    // The facts of the draft with this id; none when it is not listed.
    const DraftFacts *find(const QString &id) const
    {
        const int row = indexOf(id);
        return row < 0 ? nullptr : &rows().at(row);
    }
};
