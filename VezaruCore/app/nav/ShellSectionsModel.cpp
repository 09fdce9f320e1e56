/*
 * Fills a fixed list with one row for each window section except the account and hands it to views
 * by role. The constructor gives the rows to the keyed list base once; the other methods only read
 * them back.
 */
#include "app/nav/ShellSectionsModel.h"

ShellSectionsModel::ShellSectionsModel(QObject *parent) : KeyedList(parent)
{
    QList<ShellSectionRow> rows;
    for (WindowSection section : WindowSections::all()) {
        if (section == WindowSection::Account)
            continue;
        const QString raw = WindowSections::rawValue(section);
        // Section and tab are matched through their shared raw text. A section whose text names no
        // tab would carry Today, so its row still has a valid tab.
        rows.append(ShellSectionRow{section, AppTabs::fromRaw(raw).value_or(AppTab::Today), raw,
                                    WindowSections::title(section), WindowSections::symbol(section)});
    }
    apply(rows);
}

QHash<int, QByteArray> ShellSectionsModel::roleNames() const
{
    return {{SectionRole, "section"}, {TabRole, "tab"}, {RawRole, "raw"}, {TitleRole, "title"}, {SymbolRole, "symbol"}};
}

int ShellSectionsModel::rowOf(AppTab tab) const
{
    const QList<ShellSectionRow> &all = rows();
    for (int i = 0; i < all.size(); ++i)
        if (all[i].tab == tab)
            return i;
    return -1;
}

QVariant ShellSectionsModel::roleData(const ShellSectionRow &row, int role) const
{
    switch (role) {
    case SectionRole:
        return int(row.section);
    case TabRole:
        return int(row.tab);
    case RawRole:
        return row.raw;
    case TitleRole:
        return row.title;
    case SymbolRole:
        return row.symbol;
    default:
        return {};
    }
}
