#pragma once
#include <QString>

#include <optional>
#include <utility>

// What a group write answers: done with a value, or failed with the sentence
// to show.
template <typename T> class GroupOutcome
{
public:
    // Failed with no sentence: only a placeholder until the real outcome.
    GroupOutcome() = default;
    static GroupOutcome done(T value) { return GroupOutcome(std::move(value), {}); }
    static GroupOutcome failed(QString text) { return GroupOutcome(std::nullopt, std::move(text)); }

    bool isDone() const { return m_value.has_value(); }
    const T &value() const { return *m_value; }
    // Empty when done.
    const QString &failure() const { return m_failure; }

    bool operator==(const GroupOutcome &) const = default;

private:
    GroupOutcome(std::optional<T> value, QString failure) : m_value(std::move(value)), m_failure(std::move(failure)) { }

    std::optional<T> m_value;
    QString m_failure;
};
