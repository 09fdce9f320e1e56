/*
 * Maps each report reason to a fixed identifier and to a readable label, and lists the reasons in
 * declaration order.
 */
#include "TeamPeople.h"

QString ReportReason::rawValue() const
{
    switch (m_value) {
    case spam: return QStringLiteral("spam");
    case harassment: return QStringLiteral("harassment");
    case inappropriate: return QStringLiteral("inappropriate");
    // Falls out to the return below the switch, which also answers for a number outside the
    // enumerators.
    case other: break;
    }
    return QStringLiteral("other");
}

QString ReportReason::label() const
{
    switch (m_value) {
    case spam: return QStringLiteral("Spam");
    case harassment: return QStringLiteral("Harassment or bullying");
    case inappropriate: return QStringLiteral("Inappropriate content");
    case other: break;
    }
    return QStringLiteral("Something else");
}

QList<ReportReason> ReportReason::allCases() { return {spam, harassment, inappropriate, other}; }
