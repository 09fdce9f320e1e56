#pragma once
#include "CrewItem.h"

#include <QList>
#include <QString>

#include <optional>

// The few facts of the home ("crew") payload that glances read: the chief's
// counts and items in display order, its next step, and the open goals with
// their helpers' names. The application model fills it from the home payload.
struct HomeGlance {
    struct Item {
        enum class Kind { approval, step, waiting, setup };
        Kind kind = Kind::step;
        QString pid;    // approval items
        QString goalId; // every kind but approval (where it may be empty)
        QString taskId; // step and waiting items
        QString title;  // step and waiting items
        QString day;    // step and waiting items
        QString who;    // waiting items

        static Item from(const CrewItem &item);
        bool operator==(const Item &) const = default;
    };
    struct NextUp {
        QString goalId;
        QString title;
        QString day;
        bool operator==(const NextUp &) const = default;
    };
    struct Goal {
        QString id;
        QString title;
        QString helperName;
        bool operator==(const Goal &) const = default;
    };

    int count = 0;     // things that need the person now
    int approvals = 0; // how many of those are drafts
    QList<Item> items;
    std::optional<NextUp> nextUp;
    QList<Goal> goals; // payload order
    bool facesOn = false;

    // Goal id to title; the first goal wins when ids repeat.
    QString goalTitle(const QString &goalId) const;
    // The helper name of the first goal with this id; empty when none.
    QString helperName(const QString &goalId) const;

    bool operator==(const HomeGlance &) const = default;
};
