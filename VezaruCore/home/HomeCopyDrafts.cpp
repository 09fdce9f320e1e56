/*
 * Words the short lines around a home item and its draft: where it comes from, how long it has
 * waited, what approving does, who receives it and what is said afterwards. No state is kept;
 * today's day and the zone are passed in. itemDay turns an item into a day string, empty when it
 * has none, and eyebrow and whenReadyLine build on it. ApprovalRules::kind gives the draft's key
 * that picks the wording, while recipients reads the draft's arguments for the names that
 * fromYourEmail, draftedLine and doneToast put into their sentences.
 */
#include "home/HomeCopyDrafts.h"

#include "base/ClientClock.h"
#include "base/HelperString.h"
#include "base/ISODates.h"
#include "decisions/ApprovalRules.h"
#include "home/HomeCopy.h"

namespace {

QString D(qint64 n)
{
    return QString::number(n);
}

// Strips the given characters from both ends but leaves those inside alone. The comparisons of
// start and end stop both loops on a text made up wholly of such characters, and the result is
// then empty.
QString trimmedOf(const QString &text, const QString &characters)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && characters.contains(text[start]))
        ++start;
    while (end > start && characters.contains(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

qint64 minutesFor(qint64 count)
{
    // Takes 25 per item and rounds up to whole 60s, with 1 as the floor: 2 items give 109 / 60 =
    // 1, 3 give 134 / 60 = 2 and 10 give 309 / 60 = 5. goThroughAll and aboutMinutesForItems share
    // it, so their numbers agree.
    return std::max<qint64>(1, (25 * count + 59) / 60);
}

} // namespace

namespace HomeCopy {

bool allEmail(const QList<Approval> &drafts)
{
    // Without this check an empty list would pass the loop and count as all e-mail.
    if (drafts.isEmpty())
        return false;
    for (const Approval &draft : drafts) {
        const QString key = ApprovalRules::kind(draft).key;
        if (key != u"email" && key != u"reply")
            return false;
    }
    return true;
}

QString itemDay(const HomeItem &item, const QTimeZone &zone)
{
    if (const auto *draft = std::get_if<HomeItem::Approval>(&item.value)) {
        // The created value is a moment, so its day depends on the zone. One that doesn't parse
        // gives an empty day, which sinceLabel shows as "Today".
        const auto created = ISODates::parse(draft->created);
        return created ? ClientClock(zone).dayString(*created) : QString();
    }
    if (const auto *step = std::get_if<HomeItem::Step>(&item.value))
        return step->day;
    if (const auto *waiting = std::get_if<HomeItem::Waiting>(&item.value))
        return waiting->day;
    return {};
}

QString sinceLabel(const QString &day, const QString &today)
{
    // ISO day strings sort in date order, so comparing them as text is enough. An empty day, today
    // and a later day all read "Today".
    if (day.isEmpty() || !(day < today))
        return QStringLiteral("Today");
    return capitalizedFirst(since(day, today));
}

QString eyebrow(const HomeItem &item, const HomeGoal *goal, const Approval *draft, const QString &today, bool named,
                const QTimeZone &zone)
{
    const QString title = goal ? goal->title : QString();
    switch (item.kind()) {
    case HomeItem::Kind::Approval: {
        // With a goal, the text is built from its title and helper, and the draft isn't looked at.
        // Without one, the draft's kind label and age are used, and a null draft is labelled
        // "Draft".
        if (goal)
            return HelperString::eyebrowDrafted(title, goal->helper.name).text(named);
        const QString label = draft ? ApprovalRules::kind(*draft).label : QStringLiteral("Draft");
        return label + separator + sinceLabel(itemDay(item, zone), today);
    }
    case HomeItem::Kind::Step: {
        const QString &day = std::get<HomeItem::Step>(item.value).day;
        const QString due = isValidDay(day) ? capitalizedFirst(stepDay(day, today)) : QStringLiteral("Today");
        return title + separator + due;
    }
    case HomeItem::Kind::Waiting:
        return title + QStringLiteral(" · Waiting on ") + std::get<HomeItem::Waiting>(item.value).who;
    case HomeItem::Kind::Setup:
        return title;
    }
    return title;
}

QString whenReadyLine(const QList<HomeItem> &items, const QString &today, HomeMode mode, const QTimeZone &zone)
{
    // In waiting mode drafts are left out, and everything else counts as a step, set-ups included.
    // A list of drafts alone gives "0 steps when you're ready".
    if (mode == HomeMode::waiting) {
        qint64 steps = 0;
        for (const HomeItem &item : items)
            if (!item.isApproval())
                ++steps;
        return steps == 1 ? QStringLiteral("1 step when you're ready")
                          : D(steps) + QStringLiteral(" steps when you're ready");
    }
    QStringList old;
    for (const HomeItem &item : items) {
        const QString day = itemDay(item, zone);
        // Items without a usable day can't be old, but they still count in items.size() below.
        if (!isValidDay(day) || !isValidDay(today))
            continue;
        const auto back = dayDifference(day, today);
        // Three days back is the first that counts as old. Items 1, 3 and 8 days back give "3 more
        // when you're ready", then "two" and the since phrase for the day 8 back.
        if (back && *back >= 3)
            old.append(day);
    }
    QString line = D(items.size()) + QStringLiteral(" more when you're ready");
    if (!old.isEmpty()) {
        const QString earliest = *std::min_element(old.cbegin(), old.cend());
        line += separator + countWord(old.size()) + u' ' + since(earliest, today);
    }
    return line;
}

std::optional<bool> manyDrafts(const QList<HomeItem> &items)
{
    if (items.isEmpty())
        return std::nullopt;
    return std::count_if(items.cbegin(), items.cend(), [](const HomeItem &i) { return i.isApproval(); }) > 3;
}

QString goThroughAll(qint64 count)
{
    const qint64 m = minutesFor(count);
    return QStringLiteral("Go through all ") + D(count) + QStringLiteral(" in about ") + D(m)
        + (m == 1 ? QStringLiteral(" minute.") : QStringLiteral(" minutes."));
}

QString aboutMinutesForItems(qint64 count)
{
    const qint64 m = minutesFor(count);
    return m <= 1 ? QStringLiteral("About 1 minute") : QStringLiteral("About ") + D(m) + QStringLiteral(" minutes");
}

// The cases match those of approveEffectSentence, so a kind added to one needs its wording in the
// other. Kinds such as text, gift or invoice give nullopt.
std::optional<QString> approveEffect(const QString &kind, qint64 attendees)
{
    if (kind == u"email" || kind == u"reply")
        return QStringLiteral("Sends from your email.");
    if (kind == u"calendar")
        return attendees < 1 ? QStringLiteral("Adds it to your calendar.")
                             : QStringLiteral("Adds it to your calendar and invites ") + D(attendees) + u'.';
    if (kind == u"message")
        return QStringLiteral("Posts to Slack as you.");
    if (kind == u"setting")
        return QStringLiteral("Changes a setting. Nothing is sent.");
    return std::nullopt;
}

std::optional<QString> approveEffectSentence(const QString &kind, qint64 attendees)
{
    if (kind == u"email" || kind == u"reply")
        return QStringLiteral("It sends from your email.");
    if (kind == u"calendar")
        return attendees < 1 ? QStringLiteral("It goes on your calendar.")
                             : QStringLiteral("It goes on your calendar and invites ") + D(attendees) + u'.';
    if (kind == u"message")
        return QStringLiteral("It posts to Slack as you.");
    if (kind == u"setting")
        return QStringLiteral("It changes a setting. Nothing is sent.");
    return std::nullopt;
}

qint64 attendeeCount(const Approval &draft)
{
    const auto it = draft.args.constFind(QStringLiteral("attendees"));
    if (it == draft.args.cend())
        return 0;
    // Only a list is counted; attendees held in any other form give 0, as a missing key does.
    const JSONValue::Array *list = it->arrayPtr();
    return list ? list->size() : 0;
}

QString recipients(const Approval &draft)
{
    const JSONValue *value = nullptr;
    // The first key present decides, even when its value holds no names: an empty "to" list gives
    // an empty result without a look at "attendees".
    for (const char *key : {"to", "attendees", "recipient"}) {
        const auto it = draft.args.constFind(QString::fromLatin1(key));
        if (it != draft.args.cend()) {
            value = &it.value();
            break;
        }
    }
    if (!value)
        return {};
    QStringList names;
    if (const JSONValue::Array *list = value->arrayPtr()) {
        for (const JSONValue &entry : *list) {
            const auto kind = entry.kind();
            // Entries of other kinds are skipped and so don't add to the "others" count.
            if (kind == JSONValue::Kind::String || kind == JSONValue::Kind::Number || kind == JSONValue::Kind::Bool)
                names.append(entry.text().value_or(QString()));
        }
    } else if (const auto text = value->text()) {
        // One text may hold several names: "Ann Lee, Bo, " gives two, since the blank piece after
        // the last comma is dropped.
        for (const QString &piece : text->split(u',')) {
            const QString name = trimmedOf(piece, QStringLiteral(" \t"));
            if (!name.isEmpty())
                names.append(name);
        }
    }
    if (names.isEmpty())
        return {};
    QString display = names.first();
    if (const qsizetype bracket = display.indexOf(u'<'); bracket >= 0) {
        // Drops the part from the bracket on, along with quotes around the name. When nothing
        // stands before the bracket, the entry is shown whole. Only the first name needs this, as
        // the rest are just counted.
        const QString before = trimmedOf(display.left(bracket), QStringLiteral(" \""));
        if (!before.isEmpty())
            display = before;
    }
    const qint64 others = names.size() - 1;
    if (others == 0)
        return display;
    return display + QStringLiteral(" and ") + D(others)
        + (others == 1 ? QStringLiteral(" other") : QStringLiteral(" others"));
}

std::optional<QString> fromYourEmail(const Approval &draft)
{
    if (!ApprovalRules::isEmail(draft))
        return std::nullopt;
    const QString to = recipients(draft);
    if (to.isEmpty())
        return std::nullopt;
    return QStringLiteral("To ") + to + QStringLiteral(" · from your email");
}

// The article belongs to the noun, so draftedLine can put the result straight after "drafted". An
// unlisted kind becomes "a draft".
QString kindNoun(const QString &kind)
{
    if (kind == u"email" || kind == u"reply")
        return QStringLiteral("an email");
    if (kind == u"calendar")
        return QStringLiteral("a calendar invite");
    if (kind == u"message")
        return QStringLiteral("a message");
    if (kind == u"text")
        return QStringLiteral("a text");
    if (kind == u"social")
        return QStringLiteral("a post");
    if (kind == u"gift")
        return QStringLiteral("a gift");
    if (kind == u"invoice")
        return QStringLiteral("an invoice");
    if (kind == u"setting")
        return QStringLiteral("a settings change");
    return QStringLiteral("a draft");
}

QString draftedLine(const Approval &draft, const QString &helper, bool named)
{
    const QString to = recipients(draft);
    QString what = kindNoun(ApprovalRules::kind(draft).key);
    // An email to two people gives "Mara drafted an email to Ann Lee and 1 other." Without
    // recipients the noun takes the full stop directly.
    if (!to.isEmpty())
        what += QStringLiteral(" to ") + to;
    what += u'.';
    if (named)
        return helper + QStringLiteral(" drafted ") + what;
    return QStringLiteral("Drafted ") + what;
}

QString doneToast(const Approval &draft)
{
    const QString key = ApprovalRules::kind(draft).key;
    if (key == u"calendar")
        return QStringLiteral("Added to your calendar.");
    // Kinds that go out to someone name the recipients. Social posts, invoices, settings and
    // unlisted kinds fall through to "Done."
    if (key == u"email" || key == u"reply" || key == u"text" || key == u"message" || key == u"gift") {
        const QString to = recipients(draft);
        return to.isEmpty() ? QStringLiteral("Sent.") : QStringLiteral("Sent to ") + to + u'.';
    }
    return QStringLiteral("Done.");
}

} // namespace HomeCopy
