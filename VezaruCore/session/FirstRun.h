#pragma once
#include <QList>
#include <QString>

#include <optional>

// The fixed texts of the first run: the intro cards and the assistant's first
// greeting with its suggested answers.
namespace FirstRun {

struct Card
{
    int id = 0; // position, from 0
    QString symbol; // symbol name; the views map it to a bundled icon
    QString title;
    QString body;
    bool operator==(const Card &) const = default;
};

struct Choice
{
    QString label; // also its identity
    std::optional<QString> message; // what picking it says; none for "I will tell you"
    bool operator==(const Choice &) const = default;
};

struct Greeting
{
    QStringList lines;
    QString question;
    QList<Choice> choices;
    bool operator==(const Greeting &) const = default;
};

const QList<Card> &cards();
const QList<Choice> &choices();
// The greeting from the assistant's name and the person's name (either may be empty).
Greeting greeting(const QString &cos, const QString &name);

} // namespace FirstRun
