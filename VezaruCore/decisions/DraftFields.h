#pragma once
#include <QList>
#include <QString>

#include <optional>

// What a draft card shows: labelled rows (To, Subject, When ...) above the
// draft's own text.
struct DraftFields
{
    struct Row
    {
        QString label;
        QString value; // as read, not trimmed
        bool operator==(const Row &other) const = default;
    };

    QList<Row> rows;
    QString body;

    // The value of the first row with exactly this label.
    std::optional<QString> value(const QString &label) const
    {
        for (const Row &row : rows)
            if (row.label == label)
                return row.value;
        return std::nullopt;
    }
    bool operator==(const DraftFields &other) const = default;
};

inline size_t qHash(const DraftFields::Row &row, size_t seed = 0)
{
    return qHashMulti(seed, row.label, row.value);
}
