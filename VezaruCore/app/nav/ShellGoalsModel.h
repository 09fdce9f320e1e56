#pragma once
#include "base/KeyedList.h"

// One open goal's row in the home sidebar: its title, the word and label of
// where it stands, and its helper's face.
struct ShellGoalRow
{
    QString id;
    QString title;
    QString word;
    bool needs = false; // it needs the person: the word is drawn as an alert
    QString label;
    QString helperShape;
    QString helperColour;
    QString helperInitial;
    QString helperName;
    QString faceStatus; // the face's ring: the goal status's case name
    bool operator==(const ShellGoalRow &) const = default;
};

// The open goals of the home sidebar, in sidebar order; updated row by row.
class ShellGoalsModel : public KeyedList<ShellGoalRow>
{
    Q_OBJECT

public:
    enum Role {
        GoalIdRole = Qt::UserRole + 1,
        TitleRole,
        WordRole,
        NeedsRole,
        LabelRole,
        HelperShapeRole,
        HelperColourRole,
        HelperInitialRole,
        HelperNameRole,
        FaceStatusRole,
    };

    using KeyedList::KeyedList;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QString keyOf(const ShellGoalRow &row) const override { return row.id; }
    QVariant roleData(const ShellGoalRow &row, int role) const override;
};
