#pragma once
#include "app/nav/WindowSection.h"
#include "base/KeyedList.h"

// One section row of the sidebar and the tab bar: the section, the tab it is
// in the tab layout, and its raw value, title and symbol.
struct ShellSectionRow
{
    WindowSection section = WindowSection::Today;
    AppTab tab = AppTab::Today;
    QString raw;
    QString title;
    QString symbol;
    bool operator==(const ShellSectionRow &) const = default;
};

// Today, Goals and Talk, in sidebar order (Account stands apart at the foot).
// The rows never change.
class ShellSectionsModel : public KeyedList<ShellSectionRow>
{
    Q_OBJECT

public:
    enum Role { SectionRole = Qt::UserRole + 1, TabRole, RawRole, TitleRole, SymbolRole };

    explicit ShellSectionsModel(QObject *parent = nullptr);
    QHash<int, QByteArray> roleNames() const override;
    // The row of `tab`, or -1.
    int rowOf(AppTab tab) const;

protected:
    QString keyOf(const ShellSectionRow &row) const override { return row.raw; }
    QVariant roleData(const ShellSectionRow &row, int role) const override;
};
