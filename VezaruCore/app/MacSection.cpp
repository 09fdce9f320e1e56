/*
 * Ties each window section to its fixed texts and key, and translates between a section and the
 * model's navigation state. One table supplies the raw value, title and symbol, while the key is
 * computed from the enum's number. current reads the section from the model and choose writes it
 * back; both look at the account flag first, then the home layout, then the selected tab.
 */
#include "app/MacSection.h"

#include "app/AppModel.h"
#include "devices/MacPlaces.h"

namespace {

struct Row
{
    MacSection section;
    const char16_t *raw;
    const char16_t *title;
    const char16_t *symbol;
};

// Indexed by the enum's number, so the rows must keep the order in which MacSection declares its
// sections.
constexpr Row rows[] = {
    {MacSection::Today, u"today", u"Today", u"sun.max"},
    {MacSection::Goals, u"goals", u"Goals", u"checklist"},
    {MacSection::Talk, u"talk", u"Talk", u"text.bubble"},
    {MacSection::Account, u"account", u"Account", u"person.crop.circle"},
};

const Row &row(MacSection section)
{
    return rows[int(section)];
}

} // namespace

namespace MacSections {

const QList<MacSection> &all()
{
    static const QList<MacSection> sections{MacSection::Today, MacSection::Goals, MacSection::Talk,
                                            MacSection::Account};
    return sections;
}

QString rawValue(MacSection section)
{
    return QString::fromUtf16(row(section).raw);
}

std::optional<MacSection> fromRaw(const QString &raw)
{
    for (const Row &r : rows)
        if (raw == QString::fromUtf16(r.raw))
            return r.section;
    return std::nullopt;
}

QString title(MacSection section)
{
    return QString::fromUtf16(row(section).title);
}

QString symbol(MacSection section)
{
    return QString::fromUtf16(row(section).symbol);
}

QChar key(MacSection section)
{
    // Talk is number 2 in the enum, so its key is '1' + 2, which is '3'.
    return QChar(char16_t(u'1' + int(section)));
}

std::optional<MacSection> fromKey(QChar key)
{
    for (MacSection section : all())
        if (MacSections::key(section) == key)
            return section;
    return std::nullopt;
}

MacSection current(const AppModel &model)
{
    if (model.showAccount())
        return MacSection::Account;
    if (!model.homeAvailable())
        return fromRaw(AppTabs::rawValue(model.selectedTab())).value_or(MacSection::Today);
    // Goals is never the answer in this layout, as it shares the home page with Today.
    return MacPlaces::place(model.route()).kind == MacPlace::Kind::chief ? MacSection::Talk : MacSection::Today;
}

void choose(AppModel &model, MacSection section)
{
    model.setLegacyGroupOpen(std::nullopt);
    if (section == MacSection::Account) {
        model.setShowAccount(true);
        return;
    }
    model.setShowAccount(false);
    if (model.homeAvailable()) {
        // Today and Goals both lead home; Talk is the assistant's page.
        model.setRoute(MacPlaces::path(section == MacSection::Talk ? MacPlace::chief() : MacPlace::home()));
        return;
    }
    // When no tab matches the raw value, the selected tab stays as it was.
    if (const auto tab = AppTabs::fromRaw(rawValue(section)))
        model.setSelectedTab(*tab);
}

} // namespace MacSections
