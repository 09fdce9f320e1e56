/*
 * Works out the next update state from the current one and an event, as a new value that leaves
 * this one unchanged.
 */
#include "app/account/UpdatePrompt.h"

UpdatePrompt UpdatePrompt::applying(const Event &event) const
{
    switch (event.kind) {
    case Event::Kind::Install:
        if (kind == Kind::Available || kind == Kind::Dismissed)
            return installing(version);
        return *this;
    case Event::Kind::Dismiss:
        return kind == Kind::Available ? dismissed(version) : *this;
    case Event::Kind::UpToDate:
        return none();
    case Event::Kind::Failed:
        return kind == Kind::Installing ? available(version) : *this;
    case Event::Kind::Found:
        // With 2.1 dismissed, finding 2.1 again changes nothing, while finding 2.2 makes the card
        // available again.
        if ((kind == Kind::Dismissed || kind == Kind::Installing) && version == event.version)
            return *this;
        return available(event.version);
    }
    return *this;
}
