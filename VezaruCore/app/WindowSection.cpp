/*
 * Looks up each section's texts and key in one constant table, and translates between a section
 * and the model's navigation state. current() reads the state that choose() writes, so a change to
 * one needs the matching change in the other. While home is available Goals has no answer of its
 * own: current() then gives Account, Talk or Today.
 */
#include "app/WindowSection.h"

#include "app/AppModel.h"
#include "devices/WindowPlaces.h"

namespace {

struct Row
{
    WindowSection section;
    const char16_t *raw;
    const char16_t *title;
    const char16_t *symbol;
};

// Rows stand in the enum's order, because row() uses the enum value as the index: Talk is 2 and so
// must be the third row.
constexpr Row rows[] = {
    {WindowSection::Today, u"today", u"Today", u"sun.max"},
    {WindowSection::Goals, u"goals", u"Goals", u"checklist"},
    {WindowSection::Talk, u"talk", u"Talk", u"text.bubble"},
    {WindowSection::Account, u"account", u"Account", u"person.crop.circle"},
};

const Row &row(WindowSection section)
{
    return rows[int(section)];
}

} // namespace

namespace WindowSections {

const QList<WindowSection> &all()
{
    static const QList<WindowSection> sections{WindowSection::Today, WindowSection::Goals, WindowSection::Talk,
                                               WindowSection::Account};
    return sections;
}

QString rawValue(WindowSection section)
{
    return QString::fromUtf16(row(section).raw);
}

std::optional<WindowSection> fromRaw(const QString &raw)
{
    for (const Row &r : rows)
        if (raw == QString::fromUtf16(r.raw))
            return r.section;
    return std::nullopt;
}

QString title(WindowSection section)
{
    return QString::fromUtf16(row(section).title);
}

QString symbol(WindowSection section)
{
    return QString::fromUtf16(row(section).symbol);
}

QChar key(WindowSection section)
{
    // Goals has the value 1, so '1' + 1 gives "2". This holds for up to nine sections; a tenth
    // would give ':'.
    return QChar(char16_t(u'1' + int(section)));
}

std::optional<WindowSection> fromKey(QChar key)
{
    for (WindowSection section : all())
        if (WindowSections::key(section) == key)
            return section;
    return std::nullopt;
}

WindowSection current(const AppModel &model)
{
    // Checked first, because choose() leaves the route and the tab as they were when it opens
    // Account.
    if (model.showAccount())
        return WindowSection::Account;
    if (!model.homeAvailable())
        return fromRaw(AppTabs::rawValue(model.selectedTab())).value_or(WindowSection::Today);
    return WindowPlaces::place(model.route()).kind == WindowPlace::Kind::chief ? WindowSection::Talk
                                                                               : WindowSection::Today;
}

void choose(AppModel &model, WindowSection section)
{
    model.setLegacyGroupOpen(std::nullopt);
    if (section == WindowSection::Account) {
        model.setShowAccount(true);
        return;
    }
    model.setShowAccount(false);
    if (model.homeAvailable()) {
        // Today and Goals both lead home; Talk is the assistant's page.
        model.setRoute(WindowPlaces::path(section == WindowSection::Talk ? WindowPlace::chief() : WindowPlace::home()));
        return;
    }
    // A section whose raw value names no tab leaves the selected tab as it is.
    if (const auto tab = AppTabs::fromRaw(rawValue(section)))
        model.setSelectedTab(*tab);
}

} // namespace WindowSections
