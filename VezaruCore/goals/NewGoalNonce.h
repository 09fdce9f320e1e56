#pragma once
#include <QString>

#include <functional>

// The request id of "goal-create", reused while the words stay the same, so a
// retry of the same words cannot create the goal twice.
struct NewGoalNonce
{
    QString words; // trimmed words the value was made for
    QString value; // empty until first needed

    // "n-" and 12 characters of a-z0-9 from the secure random source.
    static QString fresh();
    // The id to send for these words: the held one when the trimmed words are
    // unchanged, else a new one from `make`.
    QString valueFor(const QString &words, const std::function<QString()> &make = &NewGoalNonce::fresh);
    // 4 to 32 letters, digits and hyphens.
    static bool isValid(const QString &text);

    bool operator==(const NewGoalNonce &) const = default;
};
