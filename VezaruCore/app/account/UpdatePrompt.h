#pragma once
#include <QString>

// The update card's state, moved only by events of the update framework and
// the person's install and later choices.
struct UpdatePrompt
{
    enum class Kind { Available, Installing, Dismissed, None };
    Kind kind = Kind::None;
    QString version; // empty for None

    struct Event
    {
        enum class Kind { Found, Install, Dismiss, UpToDate, Failed };
        Kind kind;
        QString version; // Found only
        static Event found(const QString &version) { return {Kind::Found, version}; }
        static Event of(Kind kind) { return {kind, {}}; }
    };

    static UpdatePrompt none() { return {}; }
    static UpdatePrompt available(const QString &v) { return {Kind::Available, v}; }
    static UpdatePrompt installing(const QString &v) { return {Kind::Installing, v}; }
    static UpdatePrompt dismissed(const QString &v) { return {Kind::Dismissed, v}; }

    // The next state for an event; pairs that mean nothing keep the state.
    UpdatePrompt applying(const Event &event) const;
    bool operator==(const UpdatePrompt &) const = default;
};
