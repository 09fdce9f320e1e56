#pragma once
#include <QDateTime>
#include <QStringList>

#include <optional>

// The order in which the home page lays out its goals, held still while the
// person looks at it: coming back within ten minutes of the same visit keeps
// the order; goals that went away vanish and new ones go to the end.
struct HomeOrderHold
{
    static constexpr double window = 600; // seconds

    QStringList order;
    std::optional<QDateTime> hiddenAt;
    int visit = -1; // -1: the first update never counts as the same visit

    // The page went off screen.
    void hide(const QDateTime &now) { hiddenAt = now; }
    // The page comes on screen with the order it would show now.
    void update(const QStringList &fresh, int visit, const QDateTime &now);
    // Held order kept, gone ids dropped, new ids appended in fresh order.
    void merge(const QStringList &fresh);
    // As merge, but an empty hold takes fresh as it is.
    void absorb(const QStringList &fresh);
    // Puts `id` after the nearest earlier neighbour of fresh that is held
    // (at the front when there is none); nothing when fresh lacks it.
    void place(const QString &id, const QStringList &fresh);
    // The goal list changed while on screen; true when `holding` was placed.
    bool sync(const QStringList &fresh, const std::optional<QString> &holding, bool place);

    bool operator==(const HomeOrderHold &) const = default;
};
