/*
 * Maps the two small enum wrappers, kind and autonomy, to the lower-case words that stand for them
 * and back. rawValue() writes the word; parse() reads it in any letter case and never fails,
 * falling back to blank or taps. For a kind, parse() goes through fromRaw(), which tries
 * allCases() one by one, so a new kind missing from that list could be written but not read back.
 */
#include "groups/GroupAgentKind.h"

QString GroupAgentKind::rawValue() const
{
    switch (m_value) {
    case social:
        return QStringLiteral("social");
    case mentorship:
        return QStringLiteral("mentorship");
    case project:
        return QStringLiteral("project");
    case blank:
        break;
    }
    return QStringLiteral("blank");
}

// The pools are built once and live until the program ends, so the returned reference stays valid.
// Names in one pool can share an initial, as Bubbles and Bingo do, so two draws may still clash by
// first letter.
const QStringList &GroupAgentKind::names() const
{
    static const QStringList socialNames
        = {QStringLiteral("Bubbles"), QStringLiteral("Giggles"),   QStringLiteral("Doodle"), QStringLiteral("Jiggle"),
           QStringLiteral("Kazoo"),   QStringLiteral("Wiggles"),   QStringLiteral("Yoyo"),   QStringLiteral("Zippy"),
           QStringLiteral("Bingo"),   QStringLiteral("Hopscotch"), QStringLiteral("Hiccup"), QStringLiteral("Sprout")};
    static const QStringList mentorshipNames
        = {QStringLiteral("Pudding"),  QStringLiteral("Cuddles"), QStringLiteral("Muffin"),  QStringLiteral("Toffee"),
           QStringLiteral("Nutmeg"),   QStringLiteral("Pumpkin"), QStringLiteral("Gravy"),   QStringLiteral("Crumpet"),
           QStringLiteral("Dumpling"), QStringLiteral("Waffles"), QStringLiteral("Biscuit"), QStringLiteral("Mochi")};
    static const QStringList projectNames
        = {QStringLiteral("Gizmo"),   QStringLiteral("Sprocket"), QStringLiteral("Widget"),  QStringLiteral("Gadget"),
           QStringLiteral("Velcro"),  QStringLiteral("Ricochet"), QStringLiteral("Tumble"),  QStringLiteral("Fidget"),
           QStringLiteral("Marbles"), QStringLiteral("Nugget"),   QStringLiteral("Cricket"), QStringLiteral("Ember")};
    static const QStringList blankNames
        = {QStringLiteral("Noodle"), QStringLiteral("Pickle"),    QStringLiteral("Pretzel"), QStringLiteral("Bagel"),
           QStringLiteral("Bumble"), QStringLiteral("Turnip"),    QStringLiteral("Wobble"),  QStringLiteral("Pepper"),
           QStringLiteral("Fuzzy"),  QStringLiteral("Jellybean"), QStringLiteral("Peanut"),  QStringLiteral("Quibble")};
    switch (m_value) {
    case social:
        return socialNames;
    case mentorship:
        return mentorshipNames;
    case project:
        return projectNames;
    case blank:
        break;
    }
    return blankNames;
}

QList<GroupAgentKind> GroupAgentKind::allCases()
{
    return {social, mentorship, project, blank};
}

// Compares with what rawValue() writes, so the two cannot drift apart. "social" is found, "Social"
// is not.
std::optional<GroupAgentKind> GroupAgentKind::fromRaw(const QString &raw)
{
    for (GroupAgentKind kind : allCases()) {
        if (kind.rawValue() == raw)
            return kind;
    }
    return std::nullopt;
}

// A missing text becomes an empty string, which equals no raw value and so ends as blank.
// "Project" gives project; " project" gives blank, since nothing trims it.
GroupAgentKind GroupAgentKind::parse(const std::optional<QString> &text)
{
    return fromRaw(text.value_or(QString()).toLower()).value_or(blank);
}

QString AgentAutonomy::rawValue() const
{
    return m_value == automatic ? QStringLiteral("auto") : QStringLiteral("taps");
}

QList<AgentAutonomy> AgentAutonomy::allCases()
{
    return {taps, automatic};
}

// The null test comes first, so text is only read when present. "AUTO" gives automatic.
AgentAutonomy AgentAutonomy::parse(const std::optional<QString> &text)
{
    return text && text->toLower() == QLatin1String("auto") ? automatic : taps;
}
