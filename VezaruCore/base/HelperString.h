#pragma once
#include <QString>

// Every sentence that mentions a goal's helper, in a named form (the helper by
// name) and an anonymous form (the goal, or "This goal's helper"). The pieces
// are inserted as given: no trimming, no case changes.
class HelperString
{
public:
    enum class Case {
        eyebrowDrafted, // goal, helper
        dueLine, // helper, rest
        membersRow, // helper, cost
        knowsHeader, // helper
        messageLabel, // helper, goal, time
        firstNoteEyebrow, // helper, goal
        draftRow, // helper, rest
        composer, // helper, goal
        typing, // helper
        noAnswer, // helper
        budgetRow, // helper, until
        answer, // helper
        talkTo, // helper, goal
        pausedPage, // helper, goal
        willNotChase, // helper, who
        replied, // helper, goal
    };

    static HelperString eyebrowDrafted(const QString &goal, const QString &helper)
    {
        return {Case::eyebrowDrafted, helper, goal};
    }
    static HelperString dueLine(const QString &helper, const QString &rest)
    {
        return {Case::dueLine, helper, {}, rest};
    }
    static HelperString membersRow(const QString &helper, const QString &cost)
    {
        return {Case::membersRow, helper, {}, cost};
    }
    static HelperString knowsHeader(const QString &helper) { return {Case::knowsHeader, helper}; }
    static HelperString messageLabel(const QString &helper, const QString &goal, const QString &time)
    {
        return {Case::messageLabel, helper, goal, time};
    }
    static HelperString firstNoteEyebrow(const QString &helper, const QString &goal)
    {
        return {Case::firstNoteEyebrow, helper, goal};
    }
    static HelperString draftRow(const QString &helper, const QString &rest)
    {
        return {Case::draftRow, helper, {}, rest};
    }
    static HelperString composer(const QString &helper, const QString &goal) { return {Case::composer, helper, goal}; }
    static HelperString typing(const QString &helper) { return {Case::typing, helper}; }
    static HelperString noAnswer(const QString &helper) { return {Case::noAnswer, helper}; }
    static HelperString budgetRow(const QString &helper, const QString &until)
    {
        return {Case::budgetRow, helper, {}, until};
    }
    static HelperString answer(const QString &helper) { return {Case::answer, helper}; }
    static HelperString talkTo(const QString &helper, const QString &goal) { return {Case::talkTo, helper, goal}; }
    static HelperString pausedPage(const QString &helper, const QString &goal)
    {
        return {Case::pausedPage, helper, goal};
    }
    static HelperString willNotChase(const QString &helper, const QString &who)
    {
        return {Case::willNotChase, helper, {}, who};
    }
    static HelperString replied(const QString &helper, const QString &goal) { return {Case::replied, helper, goal}; }

    Case kind() const { return m_case; }
    // The named form when `named`, else the anonymous form.
    QString text(bool named = false) const;

    bool operator==(const HelperString &) const = default;

private:
    HelperString(Case which, QString helper, QString goal = {}, QString extra = {})
        : m_case(which), m_helper(std::move(helper)), m_goal(std::move(goal)), m_extra(std::move(extra))
    { }

    Case m_case;
    QString m_helper;
    QString m_goal;
    QString m_extra; // rest, cost, time, until or who, by case
};
