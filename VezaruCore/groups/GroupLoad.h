#pragma once
#include <QMetaType>
#include <QString>

// Where one list of a group screen stands: never asked, first request
// running, holding the service's answer, or failed with a sentence to show.
struct GroupLoad
{
    enum Kind { idle, loading, ready, failed };

    Kind kind = idle;
    QString text; // only for failed

    static GroupLoad makeIdle() { return {}; }
    static GroupLoad makeLoading() { return {loading, {}}; }
    static GroupLoad makeReady() { return {ready, {}}; }
    static GroupLoad makeFailed(const QString &text) { return {failed, text}; }

    bool isIdle() const { return kind == idle; }
    bool isLoading() const { return kind == loading; }
    bool isReady() const { return kind == ready; }
    bool isFailed() const { return kind == failed; }

    bool operator==(const GroupLoad &) const = default;
};

Q_DECLARE_METATYPE(GroupLoad)
