#pragma once
#include "base/JSONValue.h"
#include "goals/HelperIdentity.h"
#include "net/APIError.h"

#include <optional>

// A helper as a helper write's reply gives it back.
struct HelperFaceUpdate
{
    HelperIdentity helper;

    // The reply's "helper", when it reads as a helper with a name.
    static std::optional<HelperFaceUpdate> from(const JSONValue &reply);
    bool operator==(const HelperFaceUpdate &) const = default;
};

// The helper a JSON value describes, when it has a name; none otherwise.
std::optional<HelperIdentity> helperFrom(const JSONValue &json);

// The body a write's reader looks at: the "data" object of a dash envelope
// {"ok", "data"}, or the reply itself when it has none.
const JSONValue &replyData(const JSONValue &reply);

// The helper under "helper" in a write's reply (read through replyData).
std::optional<HelperIdentity> replyHelper(const JSONValue &reply);

// What a rename of a goal's helper came to.
struct RenameOutcome
{
    enum class Kind { renamed, confirm, refused, failed };
    Kind kind = Kind::failed;
    HelperIdentity helper; // renamed
    QString message; // confirm, refused, failed
    QString forceLabel; // confirm: the choice that resends with force
    bool forceFirst = false;

    static RenameOutcome renamed(const HelperIdentity &helper);
    // A rename the service took: renamed with the helper of its reply, or
    // failed ("That did not go through.") when the reply names none.
    static RenameOutcome fromReply(const JSONValue &reply);
    // From a failed rename and the name that was asked for.
    static RenameOutcome from(const APIError &error, const QString &name);

    static inline const QString fallback = QStringLiteral("That name did not work. Pick another name.");
    bool operator==(const RenameOutcome &) const = default;
};
