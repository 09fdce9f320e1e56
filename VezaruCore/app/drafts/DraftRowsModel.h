#pragma once
#include "base/KeyedList.h"

#include <QString>

// One labelled line of a draft card: a header row ("To", the address), a
// setting change ("Timezone", its new value) or a cancel reason (its words,
// its code). Keyed by its place, since labels may repeat.
struct LabelledLine
{
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString value MEMBER value)

public:
    QString label;
    QString value;
    int place = 0;
    bool operator==(const LabelledLine &other) const = default;
};

// A card's labelled lines as a list model with the roles `label` and `value`.
class DraftRowsModel : public KeyedList<LabelledLine>
{
    Q_OBJECT

public:
    enum Role { LabelRole = Qt::UserRole + 1, ValueRole };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override { return {{LabelRole, "label"}, {ValueRole, "value"}}; }

    // Numbers the lines by their place and shows them.
    void show(QList<LabelledLine> lines)
    {
        for (int i = 0; i < lines.size(); ++i)
            lines[i].place = i;
        apply(std::move(lines));
    }

protected:
    QString keyOf(const LabelledLine &line) const override { return QString::number(line.place); }
    QVariant roleData(const LabelledLine &line, int role) const override
    {
        return role == LabelRole ? QVariant(line.label) : role == ValueRole ? QVariant(line.value) : QVariant();
    }
};
