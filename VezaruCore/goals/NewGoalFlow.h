#pragma once
#include "goals/MeetReplies.h"
#include "goals/NewGoalOutcome.h"

#include <optional>

// The new-goal sheet's state machine: typing the words, the create request,
// meeting the helper (drawing others), keeping it, or throwing the goal away.
// A call in a stage that does not take it changes nothing.
struct NewGoalFlow
{
    enum class Stage { compose, starting, meet, keeping, kept, discarded };

    Stage stage = Stage::compose;
    std::optional<MeetStart> meet;
    bool exhausted = false; // only ever turns on
    int draws = 0; // helpers shown for this goal
    std::optional<QString> error;

    // compose -> starting.
    bool start();
    // The create outcome; returns the id of a goal created after the person
    // left (the caller throws it away).
    std::optional<QString> apply(const NewGoalOutcome &outcome);
    // The parsed "another" reply, or none when it failed.
    void drew(const std::optional<MeetAnother> &another);
    // meet -> keeping.
    bool keep();
    // The keep result: none when it went through, else its sentence.
    void kept(const std::optional<QString> &error);
    // Closing without keeping; returns the goal to throw away, if any.
    std::optional<QString> discard();

    bool canTryAnother() const { return stage == Stage::meet && !exhausted; }
    bool hasRedrawn() const { return draws > 1; }

    // ---- texts; `cos` is the assistant's display name as the session holds it
    static QString assistantName(const QString &cos);
    static QString title(const QString &cos);
    static inline const QString prompt = QStringLiteral("What do you want done?");
    static inline const QString placeholder = QStringLiteral("Host the Harvest ball on December 1 for 200 guests");
    static QString hint(const QString &cos);
    static QString voiceLabel(bool listening);
    static QString startLabel(bool starting);
    static inline const QString offline
        = QStringLiteral("Could not reach Vezaru. Your words are still here. Try again.");
    static inline const QString drawFailed = QStringLiteral("That did not go through. Try again.");
    static QString meetTitle(const HelperIdentity &helper, bool facesOn);
    static QString meetBody(const HelperIdentity &helper, const QString &cos, bool facesOn);
    static QString setUpLine(const HelperIdentity &helper, const QString &goal, bool facesOn);
    static QString meetAnnouncement(const HelperIdentity &helper);
    static QString keepLabel(const HelperIdentity &helper, bool facesOn);
    static inline const QString tryAnother = QStringLiteral("Try another");
    static QString exhaustedLine(const HelperIdentity &helper, const QString &cos);

    bool operator==(const NewGoalFlow &) const = default;
};
