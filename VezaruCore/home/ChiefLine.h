#pragma once
#include "home/HomeChief.h"

#include <QString>

#include <optional>

// What the chief line's button does.
enum class ChiefAction { gotIt, giveGoal, seeThem };

// The one line the Zurur iv Adoze speaks at the top of the home page, with
// at most a quieter second line and one button.
struct ChiefLine
{
    QString text;
    std::optional<QString> secondLine;
    std::optional<QString> button;
    std::optional<ChiefAction> action; // present exactly when button is

    struct Inputs
    {
        qint64 itemCount = 0;
        qint64 draftCount = 0;
        qint64 stepCount = 0;
        bool allEmail = false;
        qint64 doneThisVisit = 0;
        bool cancelledThisVisit = false;
        std::optional<qint64> firstLaunchCount;
        std::optional<HomeAway> visitAway;
        bool hasGoals = false;
        bool quietNight = false;
        std::optional<qint64> onTrackCount;
        QString firstName;
        QString assistantName;
        std::optional<QString> nextUpLine;
    };

    // Chooses and words the line; pure, never fails.
    static ChiefLine compose(const Inputs &in);

    bool operator==(const ChiefLine &) const = default;
};
