#pragma once
#include <QString>
#include <QStringList>

// Answers the assistant offers at the end of a reply, written
// "[[choices:Yes|No|Later]]". Split off so the marker is never shown.
namespace ReplyChoices {

inline const QString marker = QStringLiteral("[[choices:");
inline constexpr int minChoices = 2;
inline constexpr int maxChoices = 4;
inline constexpr int maxChoiceLength = 48;

struct Split
{
    QString text;
    QStringList choices;

    static Split plain(const QString &text) { return {text, {}}; }
    bool operator==(const Split &) const = default;
};

Split split(const QString &reply);

} // namespace ReplyChoices
