/*
 * Turns a stored case and its pieces into a finished English sentence. text() switches on m_case
 * and joins m_helper, m_goal and m_extra with fixed words. What m_extra holds depends on the case,
 * so a branch must agree with the factory that filled it.
 */
#include "base/HelperString.h"

namespace {
const QString dot = QStringLiteral(" · ");

// The two forms of one sentence.
QString pick(bool named, const QString &namedForm, const QString &anonymousForm)
{
    // Both forms are already built when this chooses, so neither argument may depend on `named`
    // being true or false.
    return named ? namedForm : anonymousForm;
}
} // namespace

QString HelperString::text(bool named) const
{
    const QString &helper = m_helper;
    const QString &goal = m_goal;
    const QString &extra = m_extra;
    // There is no default label, so a compiler that warns about unhandled enum values points out a
    // new case that has no sentence yet.
    switch (m_case) {
    case Case::eyebrowDrafted:
        return pick(named, goal + dot + helper + QStringLiteral(" drafted"), goal + QStringLiteral(" · Drafted"));
    case Case::dueLine:
        // The anonymous form is the rest alone, which may be empty.
        if (!named)
            return extra;
        // Without a rest the separator is dropped too, giving "with Ada" rather than "with Ada ·
        // ".
        if (extra.isEmpty())
            return QStringLiteral("with ") + helper;
        return QStringLiteral("with ") + helper + dot + extra;
    case Case::membersRow:
        return pick(named,
                    QStringLiteral("Just you. ") + helper + QStringLiteral(" knows what ") + extra
                        + QStringLiteral(" knows."),
                    QStringLiteral("Just you. This goal's helper knows what ") + extra + QStringLiteral(" knows."));
    case Case::knowsHeader:
        return pick(named, QStringLiteral("What ") + helper + QStringLiteral(" knows"),
                    QStringLiteral("What this goal's helper knows"));
    case Case::messageLabel: {
        // Only the name part differs between the forms; the time is added to either, as in "Ada ·
        // 9:30 AM" or "Garden helper · 9:30 AM".
        const QString who = pick(named, helper, goal + QStringLiteral(" helper"));
        if (extra.isEmpty())
            return who;
        return who + dot + extra;
    }
    case Case::firstNoteEyebrow:
        return pick(named, QStringLiteral("A note from ") + helper, QStringLiteral("A note about ") + goal);
    case Case::draftRow:
        return pick(named, helper + QStringLiteral(" drafted ") + extra, QStringLiteral("Drafted ") + extra);
    // These two cases share their wording but stay distinct in kind() and in comparisons.
    case Case::composer:
    case Case::talkTo:
        return pick(named, QStringLiteral("Talk to ") + helper, QStringLiteral("Talk about ") + goal);
    case Case::typing:
        return pick(named, helper + QStringLiteral(" is writing..."), QStringLiteral("Writing..."));
    case Case::noAnswer:
        return pick(named, helper + QStringLiteral(" did not answer. Your message is saved."),
                    QStringLiteral("No answer yet. Your message is saved."));
    case Case::budgetRow:
        // Only the subject varies, so the long remainder is written once for both forms.
        return pick(named, helper, QStringLiteral("This goal's helper")) + QStringLiteral(" can't answer until ")
            + extra + QStringLiteral(", because this month's AI budget is used up. Your plan and steps still work.");
    case Case::answer:
        return pick(named, QStringLiteral("Answer ") + helper, QStringLiteral("Answer the questions"));
    case Case::pausedPage:
        return pick(named, QStringLiteral("Paused. Resume to talk to ") + helper + u'.',
                    QStringLiteral("Paused. Resume to talk about ") + goal + u'.');
    case Case::willNotChase:
        return pick(named, helper, QStringLiteral("This goal's helper")) + QStringLiteral(" will not chase ") + extra
            + u'.';
    case Case::replied:
        return pick(named, helper + QStringLiteral(" replied."),
                    QStringLiteral("The helper for ") + goal + QStringLiteral(" replied."));
    }
    // Reached only if m_case holds a value outside the enum.
    return {};
}
