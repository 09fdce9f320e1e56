/*
 * Supplies the wording of the first run. The cards and choices are function-local static lists,
 * built on the first call and handed out by reference afterwards. greeting puts its text together
 * anew on each call from the two names and includes the list from choices.
 */
#include "session/FirstRun.h"

#include <QStringList>

namespace FirstRun {

const QList<Card> &cards()
{
    // The ids repeat the list positions by hand, so adding or moving a card means renumbering
    // them.
    static const QList<Card> all{
        {0, QStringLiteral("sparkles"), QStringLiteral("Meet your Zurur iv Adoze"),
         QStringLiteral("Vezaru gives you a calm assistant that keeps track of what matters, drafts the busy work, "
                        "and remembers the details for you.")},
        {1, QStringLiteral("hand.raised"), QStringLiteral("It asks before it acts"),
         QStringLiteral("Nothing is sent, booked or shared until you say yes. It will always ask first, and you see "
                        "every draft.")},
        {2, QStringLiteral("flag.checkered"), QStringLiteral("Goals, one small step at a time"),
         QStringLiteral("Tell it what you want to get done. It breaks the goal into small steps, nudges you kindly, "
                        "and cheers when you finish.")},
    };
    return all;
}

const QList<Choice> &choices()
{
    // The label is a choice's identity, so labels must differ from one another, and rewording one
    // makes it a different choice.
    static const QList<Choice> all{
        {QStringLiteral("A goal I keep putting off"),
         QStringLiteral("I would like help with a goal I keep putting off.")},
        {QStringLiteral("Getting my week in order"), QStringLiteral("Can you help me get my week in order?")},
        {QStringLiteral("Staying on top of messages"),
         QStringLiteral("I would like help staying on top of my messages.")},
        {QStringLiteral("I will tell you"), std::nullopt},
    };
    return all;
}

Greeting greeting(const QString &cos, const QString &name)
{
    // Trimming comes first so that a name of blanks counts as missing and gets the general
    // wording.
    const QString assistant = cos.trimmed();
    const QString person = name.trimmed();
    const QString welcome = person.isEmpty() ? QStringLiteral("Hi there, welcome to Vezaru.")
                                             : QStringLiteral("Hi ") + person + QStringLiteral(", welcome to Vezaru.");
    const QString intro = assistant.isEmpty()
        ? QStringLiteral("I am your Zurur iv Adoze.")
        : QStringLiteral("I am ") + assistant + QStringLiteral(", your Zurur iv Adoze.");
    return Greeting{
        {welcome + u' ' + intro,
         QStringLiteral("I will help you stay on top of the week. I never send anything on your behalf without "
                        "asking you first.")},
        QStringLiteral("What would you like help with first?"),
        choices(),
    };
}

} // namespace FirstRun
