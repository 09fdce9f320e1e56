/*
 * Keeps the window's sections in a constant table and maps them to and from raw texts, keys and
 * navigation state. current() reads the section out of that state; choose() only returns the
 * values to write, and the caller applies them.
 */
#include "app/nav/WindowSection.h"

#include "app/nav/WindowPlaces.h"

namespace {

struct Row
{
    WindowSection section;
    const char16_t *raw;
    const char16_t *title;
    const char16_t *symbol;
};

// row() indexes this table by the enum's value, so the rows must stand in enum order.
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
    // Counts up from '1' by enum value, so the value 2 gives '3'.
    return QChar(char16_t(u'1' + int(section)));
}

std::optional<WindowSection> fromKey(QChar key)
{
    for (WindowSection section : all())
        if (WindowSections::key(section) == key)
            return section;
    return std::nullopt;
}

WindowSection current(const Navigation &navigation)
{
    if (navigation.showAccount)
        return WindowSection::Account;
    if (!navigation.homeAvailable)
        return fromRaw(AppTabs::rawValue(navigation.selectedTab)).value_or(WindowSection::Today);
    // Goals is never current in the home layout: choosing it writes the empty path, which reads
    // back as Today, as a goal or group route does.
    return WindowPlaces::place(navigation.route).kind == WindowPlace::Kind::chief ? WindowSection::Talk
                                                                                  : WindowSection::Today;
}

Choice choose(WindowSection section, bool homeAvailable)
{
    Choice choice;
    if (section == WindowSection::Account) {
        // Route and tab stay none, so the place under the account is kept for when it closes.
        choice.showAccount = true;
        return choice;
    }
    if (homeAvailable) {
        // Today and Goals both lead home; Talk is the assistant's page.
        choice.route = WindowPlaces::path(section == WindowSection::Talk ? WindowPlace::chief() : WindowPlace::home());
        return choice;
    }
    choice.tab = AppTabs::fromRaw(rawValue(section));
    return choice;
}

} // namespace WindowSections
