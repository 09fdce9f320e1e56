#pragma once
#include <QString>

// The text of a new group task as typed, and the checks it must pass before
// it is sent. Lengths count characters as the person sees them.
struct GroupTaskDraft
{
    enum class Check { ok, emptyTitle, titleTooLong, detailsTooLong, noAssignee, badDate };

    static constexpr int titleLimit = 140;
    static constexpr int detailsLimit = 2000;
    static constexpr int reasonLimit = 280;
    static constexpr int commentLimit = 2000;

    QString title;
    QString details;
    QString assignee; // person id
    QString due; // "yyyy-MM-dd" or empty for no date

    // The first problem, in the order title, details, assignee, date.
    Check check() const;
    // A real calendar day written "yyyy-MM-dd" (no 30th of February).
    static bool isDay(const QString &text);

    bool operator==(const GroupTaskDraft &) const = default;
};
