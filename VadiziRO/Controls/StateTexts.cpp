/*
 * Words the notes for data that is loading, failed or ageing, and maps a store's state to the view
 * that shows it. refreshNote and checkingNote read the clock and pass it to their At forms, where
 * a caller can fix the time instead. retry is the one function here that acts on a store.
 */
#include "Controls/StateTexts.h"

#include "devices/WidgetWords.h"
#include "net/APIClient.h"
#include "store/DataState.h"
#include "store/ResourceStoreBase.h"

#include <QLocale>
#include <QTimeZone>

QString StateTexts::loading(const QString &what)
{
    return QStringLiteral("Loading ") + what;
}

QString StateTexts::failed(const QString &what, const QString &message)
{
    // The message follows as a sentence of its own: "orders" with "No connection." gives "Could
    // not load orders just now. No connection."
    return QStringLiteral("Could not load ") + what + QStringLiteral(" just now. ") + message;
}

QString StateTexts::refreshNote(const QDateTime &asOf)
{
    return refreshNoteAt(asOf, QDateTime::currentDateTime());
}

QString StateTexts::refreshNoteAt(const QDateTime &asOf, const QDateTime &now)
{
    const QString words = WidgetWords::asOf(asOf, now, QTimeZone::systemTimeZone(), QLocale());
    // Without words for the time, the part about older data is dropped, as it would otherwise end
    // in "had" and a full stop.
    if (words.isEmpty())
        return QStringLiteral("Could not refresh.");
    return QStringLiteral("Could not refresh. Showing what I had ") + words + QLatin1Char('.');
}

QString StateTexts::checkingNote(const QDateTime &asOf)
{
    return checkingNoteAt(asOf, QDateTime::currentDateTime());
}

QString StateTexts::checkingNoteAt(const QDateTime &asOf, const QDateTime &now)
{
    const QString words = WidgetWords::asOf(asOf, now, QTimeZone::systemTimeZone(), QLocale());
    if (words.isEmpty())
        return QStringLiteral("Checking for updates.");
    return QStringLiteral("Checking for updates. Showing what I had ") + words + QLatin1Char('.');
}

StateTexts::Phase StateTexts::phase(bool hasStore, int kind)
{
    if (!hasStore)
        return Phase::None;
    switch (DataState::Kind(kind)) {
    case DataState::Kind::Failed:
        return Phase::Failed;
    case DataState::Kind::Stale:
        return Phase::Stale;
    case DataState::Kind::Loading:
        return Phase::Loading;
    case DataState::Kind::Absent:
        return Phase::Absent;
    case DataState::Kind::Empty:
    case DataState::Kind::Ready:
        return Phase::Content;
    }
    // Reached only by a number that matches no case above; it shows as loading.
    return Phase::Loading;
}

QString StateTexts::initialLetter(const QString &name)
{
    if (name.isEmpty())
        return {};
    // A letter outside the basic plane is two code units.
    const qsizetype length = name.front().isHighSurrogate() && name.size() > 1 ? 2 : 1;
    // Upper case can be longer than its source: "ß" becomes "SS".
    return name.left(length).toUpper();
}

void StateTexts::retry(QObject *store)
{
    // A null pointer or an object of another type fails the cast, and nothing happens.
    if (auto *resource = qobject_cast<ResourceStoreBase *>(store))
        resource->refresh(false, false); // fire and forget: the task finishes on its own
}
