#pragma once
#include <QList>
#include <QString>

// A draft's kind: a machine key (one of thirteen) and the label a card shows.
struct ApprovalKind
{
    QString key;
    QString label;

    bool operator==(const ApprovalKind &other) const = default;
    // The thirteen kinds with plural labels, in catalogue order.
    static const QList<ApprovalKind> &all();
};

inline size_t qHash(const ApprovalKind &kind, size_t seed = 0)
{
    return qHashMulti(seed, kind.key, kind.label);
}
