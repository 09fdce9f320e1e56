/*
 * Decides which apps a search lists, from a fixed shelf, the tiles of ConnectApps and what the
 * service reports. The result of connectable feeds page along with the provider states; page then
 * tests tiles and shelf entries with matches, which folds query and text the same way. The shelf
 * keeps only apps whose id is neither a tile's nor one the service can connect, so an app is not
 * offered and announced at once. The strip is cut from the states alone, apart from any search.
 */
#include "learning/ConnectCatalog.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace ConnectCatalog {

namespace {

// The pieces between runs of white space.
QStringList words(const QString &folded)
{
    QStringList out;
    QString word;
    for (const QChar c : folded) {
        if (c.isSpace()) {
            // Moving the word out also resets it, so leading, trailing and repeated white space
            // yield no empty pieces: "  a  b " gives a and b.
            if (!word.isEmpty())
                out.append(std::exchange(word, QString()));
        } else {
            word.append(c);
        }
    }
    if (!word.isEmpty())
        out.append(word);
    return out;
}

} // namespace

const QList<ComingSoonApp> &comingSoon()
{
    static const QList<ComingSoonApp> shelf{
        {QStringLiteral("microsoft"), QStringLiteral("Microsoft 365"),
         QStringLiteral("Outlook mail and calendar, for people who work there."), QStringLiteral("M")},
        {QStringLiteral("zoom"), QStringLiteral("Zoom"),
         QStringLiteral("Schedules your calls and remembers what was said."), QStringLiteral("Z")},
        {QStringLiteral("slack"), QStringLiteral("Slack"),
         QStringLiteral("Catches what needs you in your team's messages."), QStringLiteral("S")},
        {QStringLiteral("notion"), QStringLiteral("Notion"),
         QStringLiteral("Reads your notes and pages so nothing gets lost."), QStringLiteral("N")},
        {QStringLiteral("hubspot"), QStringLiteral("HubSpot"), QStringLiteral("Keeps your contacts and deals in view."),
         QStringLiteral("H")},
        {QStringLiteral("attio"), QStringLiteral("Attio"), QStringLiteral("Keeps your contacts and deals in view."),
         QStringLiteral("A")},
        {QStringLiteral("salesforce"), QStringLiteral("Salesforce"),
         QStringLiteral("Keeps your accounts and deals in view."), QStringLiteral("Sf")},
        {QStringLiteral("quickbooks"), QStringLiteral("QuickBooks"),
         QStringLiteral("Watches your invoices and what is owed."), QStringLiteral("Q")},
        {QStringLiteral("xero"), QStringLiteral("Xero"), QStringLiteral("Watches your invoices and what is owed."),
         QStringLiteral("X")},
        {QStringLiteral("stripe"), QStringLiteral("Stripe"), QStringLiteral("Tells you when payments arrive."),
         QStringLiteral("St")},
        {QStringLiteral("calendly"), QStringLiteral("Calendly"),
         QStringLiteral("Lines up your booked meetings with your week."), QStringLiteral("C")},
        {QStringLiteral("docusign"), QStringLiteral("DocuSign"),
         QStringLiteral("Reminds you what is waiting for a signature."), QStringLiteral("D")},
        {QStringLiteral("instagram"), QStringLiteral("Instagram"), QStringLiteral("Drafts posts for you to approve."),
         QStringLiteral("Ig")},
        {QStringLiteral("facebook"), QStringLiteral("Facebook"), QStringLiteral("Drafts posts for you to approve."),
         QStringLiteral("f")},
        {QStringLiteral("threads"), QStringLiteral("Threads"), QStringLiteral("Drafts posts for you to approve."),
         QStringLiteral("Th")},
        {QStringLiteral("tiktok"), QStringLiteral("TikTok"), QStringLiteral("Drafts captions for you to approve."),
         QStringLiteral("Tt")},
        {QStringLiteral("x"), QStringLiteral("X"), QStringLiteral("Drafts posts for you to approve."),
         QStringLiteral("X")},
        {QStringLiteral("pinterest"), QStringLiteral("Pinterest"), QStringLiteral("Drafts pins for you to approve."),
         QStringLiteral("P")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube"),
         QStringLiteral("Drafts titles and descriptions for you to approve."), QStringLiteral("Y")},
    };
    return shelf;
}

std::optional<QStringList> connectable(const JSONValue &reply)
{
    const JSONValue::Object *top = reply.objectPtr();
    if (!top || top->isEmpty())
        return std::nullopt;
    // A data object that has the key is preferred; a missing, empty or keyless one falls back to
    // the top level.
    const JSONValue *list = nullptr;
    const JSONValue *data = reply.find(QStringLiteral("data"));
    const JSONValue::Object *dataObject = data ? data->objectPtr() : nullptr;
    if (dataObject && !dataObject->isEmpty() && dataObject->contains(QStringLiteral("connectable")))
        list = data->find(QStringLiteral("connectable")); // decides alone, even when not a list
    else
        list = reply.find(QStringLiteral("connectable"));
    const JSONValue::Array *elements = list ? list->arrayPtr() : nullptr;
    // No list means unknown, which page treats as every tile being a candidate; an empty array
    // returns an empty list instead, which narrows the tiles.
    if (!elements)
        return std::nullopt;
    QStringList ids;
    for (const JSONValue &element : *elements) {
        if (auto id = element.stringValue())
            ids.append(*id);
    }
    return ids;
}

// For example, Café decomposes into Cafe plus a combining acute accent, which is dropped, giving
// cafe. The result depends on the locale, so both sides of a comparison must be folded with the
// same one.
QString fold(const QString &text, const QLocale &locale)
{
    // Decompose, drop the combining marks, then fold case the locale's way.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString bare;
    bare.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            bare.append(c);
    }
    return locale.toLower(bare).toCaseFolded();
}

// Words are looked up as substrings in any order, so "cal zoom" finds Zoom through "calls" in its
// blurb, while "zoom mail" fails on the second word.
bool matches(const QString &query, const QString &title, const QString &blurb, const QLocale &locale)
{
    const QStringList wanted = words(fold(query, locale));
    if (wanted.isEmpty())
        return true;
    // The space keeps the title's end and the blurb's start from forming a word neither holds, as
    // in zoomschedules.
    const QString text = words(fold(title + QLatin1Char(' ') + blurb, locale)).join(QLatin1Char(' '));
    for (const QString &word : wanted) {
        if (!text.contains(word))
            return false;
    }
    return true;
}

Page page(const QString &query, const std::optional<QStringList> &connectable, const ConnectStates &states,
          const std::optional<QString> &waiting, const QLocale &locale)
{
    Page out;
    QSet<QString> known;
    for (const ConnectTile &tile : ConnectApps::tiles()) {
        // Recorded before the test below, so a tile left out of the page does not turn up on the
        // shelf instead.
        known.insert(tile.id);
        // Without a list every tile qualifies. With one, a tile it omits still stays if the states
        // hold it, whatever their kind, or if it is being waited for, so a connected app does not
        // vanish from the page.
        const bool candidate = !connectable || connectable->contains(tile.id) || states.contains(tile.id)
            || (waiting && *waiting == tile.id);
        if (candidate && matches(query, tile.title, tile.blurb, locale))
            out.available.append(tile);
    }
    // Listed ids leave the shelf even when no tile has them: with zoom in the list, Zoom is no
    // longer shown as coming soon.
    if (connectable) {
        for (const QString &id : *connectable)
            known.insert(id);
    }
    for (const ComingSoonApp &app : comingSoon()) {
        if (!known.contains(app.id) && matches(query, app.title, app.blurb, locale))
            out.comingSoon.append(app);
    }
    return out;
}

Strip connected(const ConnectStates &states, int limit)
{
    QList<ConnectTile> all;
    for (const ConnectTile &tile : ConnectApps::tiles()) {
        const auto it = states.constFind(tile.id);
        if (it != states.cend() && it->isConnected())
            all.append(tile);
    }
    // Taking the first tiles needs a count within the list, hence the clamp. With three connected
    // tiles, a limit of 2 gives two tiles and 1 more, a limit of 5 gives three and 0, and a
    // negative limit gives none and 3.
    const int keep = std::clamp(limit, 0, int(all.size()));
    return {all.first(keep), int(all.size()) - keep};
}

} // namespace ConnectCatalog
