/*
 * Condenses drafts, plans and the home data into one small snapshot, stores it as a JSON file and
 * works out from it what a widget shows and for how long. make() fills the snapshot from live
 * data, encoded() and write() put it on disk, and read() and decode() bring it back. write() does
 * not ask canReplace() itself, so a caller that wants that check makes it first. The questions
 * about due items, age and relevance use the stored fields alone, with homeAvailable choosing
 * between the home fields and the plain task list. Days are compared as text and belong to the
 * snapshot's own time zone.
 */
#include "devices/WidgetSnapshot.h"

#include "base/ClientClock.h"
#include "base/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

namespace {

// This checks the shape and not the calendar, so "2025-02-31" passes. The shape is what comparing
// days as text depends on.
bool isPlainDay(const QString &day)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}-\\d{2}-\\d{2}")));
    return day.size() == 10 && pattern.match(day).hasMatch();
}

// Strict readers: absent or null takes the default, a value of another type fails.
struct Reader
{
    // Held by reference, so the object must outlive the reader; decode() keeps it in a local
    // variable for that reason.
    const QJsonObject &object;
    // Once false it stays false, which lets a run of fields be read without a check after each and
    // judged once at the end.
    bool ok = true;

    QJsonValue at(WidgetSnapshot::K key) const { return object.value(jsonName(key)); }
    static bool missing(const QJsonValue &value) { return value.isUndefined() || value.isNull(); }

    bool boolean(WidgetSnapshot::K key)
    {
        const QJsonValue value = at(key);
        if (missing(value))
            return false;
        if (!value.isBool())
            ok = false;
        return value.toBool();
    }
    // A whole number within 64 bits (2^63 itself is one past the edge).
    qint64 integer(WidgetSnapshot::K key)
    {
        const QJsonValue value = at(key);
        if (missing(value))
            return 0;
        // The parser keeps whole numbers within 64 bits exact; toInteger
        // refuses fractions and anything past the edge.
        const qint64 whole = value.toInteger(0);
        // toInteger(0) returns 0 both for a real zero and for a refusal, and the double tells them
        // apart: 2.5 gives whole 0 but a double of 2.5 and fails, while a true 0 passes.
        if (!value.isDouble() || (whole == 0 && value.toDouble() != 0)) {
            ok = false;
            return 0;
        }
        return whole;
    }
    QString string(WidgetSnapshot::K key)
    {
        const QJsonValue value = at(key);
        if (missing(value))
            return {};
        if (!value.isString())
            ok = false;
        return value.toString();
    }
};

// Inside the nested objects every key is required.
std::optional<QString> requiredString(const QJsonObject &object, const char *key)
{
    // An absent key reads as undefined and so fails like null or a number does. An empty text
    // passes.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<WidgetSnapshot::DueTask> readTask(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto title = requiredString(object, "title");
    const auto goal = requiredString(object, "goal");
    const auto day = requiredString(object, "day");
    if (!title || !goal || !day)
        return std::nullopt;
    return WidgetSnapshot::DueTask{*title, *goal, *day};
}

std::optional<WidgetSnapshot::FirstItem> readFirstItem(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto kind = requiredString(object, "kind");
    const auto title = requiredString(object, "title");
    const auto goal = requiredString(object, "goal");
    const auto day = requiredString(object, "day");
    // Required for every kind of item, which is why the writer puts it in even when it is empty.
    const auto who = requiredString(object, "who");
    if (!kind || !title || !goal || !day || !who)
        return std::nullopt;
    return WidgetSnapshot::FirstItem{*kind, *title, *goal, *day, *who};
}

// Listed tasks and the next-up entry share this form, and readTask() needs exactly these three
// keys; a change here has to be made there too.
QJsonObject taskObject(const WidgetSnapshot::DueTask &task)
{
    return {
        {QStringLiteral("title"), task.title}, {QStringLiteral("goal"), task.goal}, {QStringLiteral("day"), task.day}};
}

} // namespace

QDateTime WidgetSnapshot::distantPast()
{
    static const QDateTime past = QDateTime::fromSecsSinceEpoch(-62135769600LL, QTimeZone::utc());
    return past;
}

const WidgetSnapshot &WidgetSnapshot::signedOut()
{
    // One default-built snapshot is shared by all callers, so the returned reference stays valid
    // after the call.
    static const WidgetSnapshot snapshot;
    return snapshot;
}

WidgetSnapshot WidgetSnapshot::make(const QList<Approval> &approvals,
                                    const std::function<bool(const QString &)> &isVisible, const QList<Plan> &plans,
                                    const QString &timeZone, const QString &assistantName, const QDateTime &asOf,
                                    const std::optional<HomePayload> &crew, bool homeAvailable)
{
    WidgetSnapshot snapshot;
    snapshot.signedIn = true;
    snapshot.cosName = assistantName;
    snapshot.asOf = asOf;
    snapshot.timeZone = timeZone;

    for (const Approval &draft : approvals) {
        // Failed drafts are left out, and so are those the filter hides. An empty filter function
        // hides nothing.
        if (!draft.isFailed() && (!isVisible || isVisible(draft.id)))
            ++snapshot.approvals;
    }

    for (const Plan &plan : plans) {
        if (!plan.isLive() || plan.tasks.isEmpty())
            continue;
        const QString goalName = plan.goal.displayName();
        for (const GoalTask &task : plan.tasks) {
            // A day of another shape would end up in an arbitrary place in the text sort below and
            // in the comparisons of due(), so such steps are dropped here.
            if (task.status == QLatin1String("open") && isPlainDay(task.day))
                snapshot.tasks.append({task.title, goalName, task.day});
        }
    }
    // The sort has to come before the cut, so that the limit keeps the earliest days. Being
    // stable, it leaves steps of the same day in the order of their plans.
    std::stable_sort(snapshot.tasks.begin(), snapshot.tasks.end(),
                     [](const DueTask &a, const DueTask &b) { return a.day < b.day; });
    if (snapshot.tasks.size() > taskLimit)
        snapshot.tasks.resize(taskLimit);

    // Without home data the snapshot ends here with its drafts and tasks, and homeAvailable is
    // left unset so that due() works from the task list.
    if (!homeAvailable || !crew)
        return snapshot;

    // Goal id to title; the first goal wins when ids repeat.
    const auto goalTitle = [&crew](const QString &goalId) {
        const HomeGoal *goal = crew->goal(goalId);
        return goal ? goal->title : QString();
    };
    snapshot.homeAvailable = true;
    snapshot.needsCount = std::max<qint64>(crew->chief.count, 0);
    // Held at the 64-bit edge instead of overflowing.
    qint64 steps = 0;
    // A difference can overflow in two directions. Subtracting a negative number runs past the top
    // and is held at the maximum; subtracting a positive one runs past the bottom and becomes 0.
    // In the plain case 5 items with 2 approvals give 3 steps.
    if (qSubOverflow(crew->chief.count, crew->chief.approvals, &steps))
        steps = crew->chief.approvals < 0 ? std::numeric_limits<qint64>::max() : 0;
    // More approvals than items would give a negative number, as 2 - 5 = -3, which is stored as 0.
    snapshot.homeSteps = std::max<qint64>(steps, 0);
    // The first entry that is not a draft becomes the first item, and the break at the end of the
    // loop body keeps later ones from replacing it.
    for (const HomeItem &item : crew->chief.items) {
        if (const auto *step = std::get_if<HomeItem::Step>(&item.value)) {
            snapshot.firstItem = FirstItem{QStringLiteral("step"), step->title, goalTitle(step->goalId), step->day, {}};
        } else if (const auto *waiting = std::get_if<HomeItem::Waiting>(&item.value)) {
            snapshot.firstItem = FirstItem{QStringLiteral("waiting"), waiting->title, goalTitle(waiting->goalId),
                                           waiting->day, waiting->who};
        } else if (const auto *setup = std::get_if<HomeItem::Setup>(&item.value)) {
            const HomeGoal *goal = crew->goal(setup->goalId);
            const QString helper = goal ? goal->helper.name : QString();
            // The helper's name is used when faces are on and the goal is listed with a named
            // helper; otherwise the sentence does without it.
            const QString title = crew->viewer.facesOn && !helper.isEmpty()
                ? QStringLiteral("Answer ") + helper + QStringLiteral("'s questions")
                : QStringLiteral("Answer the questions");
            snapshot.firstItem = FirstItem{QStringLiteral("setup"), title, goalTitle(setup->goalId), {}, {}};
        } else {
            continue; // drafts are counted, not shown first
        }
        break;
    }
    // This is filled whether or not a first item was found; due() turns to it when there is no
    // first item.
    if (const auto &next = crew->chief.nextUp)
        snapshot.nextUp = DueTask{next->title, goalTitle(next->goalId), next->day};
    return snapshot;
}

QString WidgetSnapshot::fileURL(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(fileName));
}

std::optional<WidgetSnapshot> WidgetSnapshot::read(const QString &filePath)
{
    QFile file(filePath);
    // A file that is absent or cannot be opened gives none, the same answer as one that does not
    // decode.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode(file.readAll());
}

std::optional<WidgetSnapshot> WidgetSnapshot::decode(const QByteArray &json)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    Reader in{object};

    WidgetSnapshot snapshot;
    // Absent fields take their defaults here, so JSON without the home keys still decodes. A value
    // of the wrong type is noted in the reader and rejects the whole snapshot at the end.
    snapshot.signedIn = in.boolean(K::signedIn);
    snapshot.approvals = in.integer(K::approvals);
    snapshot.cosName = in.string(K::cosName);
    snapshot.timeZone = in.string(K::timeZone);
    snapshot.homeAvailable = in.boolean(K::homeAvailable);
    snapshot.needsCount = in.integer(K::needsCount);
    snapshot.homeSteps = in.integer(K::homeSteps);

    const QJsonValue asOf = in.at(K::asOf);
    if (!Reader::missing(asOf)) {
        const double seconds = asOf.toDouble();
        // The bound is checked before the conversion because 1e14 seconds are 1e17 milliseconds,
        // which still fit in 64 bits.
        if (!asOf.isDouble() || !std::isfinite(seconds) || std::abs(seconds) > 1e14)
            return std::nullopt;
        snapshot.asOf = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), QTimeZone::utc());
    }

    const QJsonValue tasks = in.at(K::tasks);
    if (!Reader::missing(tasks)) {
        if (!tasks.isArray())
            return std::nullopt;
        for (const QJsonValue &element : tasks.toArray()) {
            const auto task = readTask(element);
            // One malformed task rejects the whole snapshot instead of being dropped, so a
            // shortened list is not taken for a complete one.
            if (!task)
                return std::nullopt;
            snapshot.tasks.append(*task);
        }
    }

    const QJsonValue first = in.at(K::firstItem);
    if (!Reader::missing(first)) {
        snapshot.firstItem = readFirstItem(first);
        // Absent or null means there is no first item, but a value that is present and malformed
        // fails the decode. The next-up entry follows the same rule.
        if (!snapshot.firstItem)
            return std::nullopt;
    }
    const QJsonValue next = in.at(K::nextUp);
    if (!Reader::missing(next)) {
        snapshot.nextUp = readTask(next);
        if (!snapshot.nextUp)
            return std::nullopt;
    }

    // This has to stay after the last use of the reader, since its flag covers the fields read up
    // to this point.
    if (!in.ok)
        return std::nullopt;
    return snapshot;
}

QByteArray WidgetSnapshot::encoded() const
{
    QJsonArray taskArray;
    for (const DueTask &task : tasks)
        taskArray.append(taskObject(task));
    // The time is written in seconds with the milliseconds as a fraction, which decode() rounds
    // back: 1700000000250 ms becomes 1700000000.25.
    QJsonObject object{
        {jsonName(K::signedIn), signedIn},
        {jsonName(K::approvals), approvals},
        {jsonName(K::cosName), cosName},
        {jsonName(K::asOf), double(asOf.toMSecsSinceEpoch()) / 1000.0},
        {jsonName(K::timeZone), timeZone},
        {jsonName(K::tasks), taskArray},
        {jsonName(K::homeAvailable), homeAvailable},
        {jsonName(K::needsCount), needsCount},
        {jsonName(K::homeSteps), homeSteps},
    };
    // The two optional entries are left out when unset, and decode() reads an absent key as none.
    if (firstItem) {
        object.insert(jsonName(K::firstItem),
                      QJsonObject{{QStringLiteral("kind"), firstItem->kind},
                                  {QStringLiteral("title"), firstItem->title},
                                  {QStringLiteral("goal"), firstItem->goal},
                                  {QStringLiteral("day"), firstItem->day},
                                  {QStringLiteral("who"), firstItem->who}});
    }
    if (nextUp)
        object.insert(jsonName(K::nextUp), taskObject(*nextUp));
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool WidgetSnapshot::write(const QString &filePath) const
{
    const QByteArray bytes = encoded();
    if (bytes.isEmpty())
        return false;
    const QString folder = QFileInfo(filePath).absolutePath();
    if (!SafeFiles::makeFolders(folder))
        return false;
    // The folder is set to owner access before the file goes into it. The execute bit is what lets
    // the owner enter the folder.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return SafeFiles::writeWhole(filePath, bytes, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool WidgetSnapshot::canReplace(const WidgetSnapshot &fresh, const QString &client,
                                const std::optional<QString> &currentClient,
                                const std::optional<WidgetSnapshot> &stored, const QDateTime &now)
{
    // A signed-out snapshot is refused here, as is one built without a client or arriving while no
    // client is current.
    if (!fresh.signedIn || !currentClient || client.isEmpty())
        return false;
    // A snapshot built for an earlier session never overwrites the file.
    if (*currentClient != client)
        return false;
    // A snapshot stamped far ahead would win the time comparison below against those that follow
    // until the clock caught up, so just a small lead is accepted.
    if (fresh.asOf.toMSecsSinceEpoch() - now.toMSecsSinceEpoch() > qint64(futureSlack * 1000))
        return false;
    // With nothing stored, or a signed-out snapshot stored, there is no time to compare against.
    if (!stored || !stored->signedIn)
        return true;
    // The comparison is strict, so a snapshot with the same time as the stored one does not
    // replace it.
    return fresh.asOf > stored->asOf;
}

QTimeZone WidgetSnapshot::zone() const
{
    return ClientClock::timeZone(timeZone);
}

QString WidgetSnapshot::today(const QDateTime &now) const
{
    // The day is taken in the snapshot's zone and not the device's, so that it matches the days
    // stored with the tasks.
    return ClientClock(zone()).dayString(now);
}

WidgetSnapshot::Due WidgetSnapshot::due(const QString &today) const
{
    Due due;
    // With home data the answer comes from the home fields even when they hold nothing; the task
    // list is then not consulted.
    if (homeAvailable) {
        due.home = true;
        if (firstItem) {
            // An item without a day, such as a goal to set up, counts as due today.
            if (firstItem->day.isEmpty()) {
                due.kind = Due::Kind::today;
            } else {
                due.day = firstItem->day;
                due.kind = firstItem->day == today ? Due::Kind::today
                    : firstItem->day < today       ? Due::Kind::overdue
                                                   : Due::Kind::upcoming;
            }
            due.title = firstItem->title;
            due.goal = firstItem->goal;
            due.who = firstItem->who;
            // homeSteps includes the item being shown, so 3 steps leave 2 more. The test keeps a
            // count of 0 from turning into -1.
            due.moreDue = homeSteps > 0 ? homeSteps - 1 : 0;
        } else if (nextUp) {
            due.kind = Due::Kind::upcoming;
            due.title = nextUp->title;
            due.goal = nextUp->goal;
            due.day = nextUp->day;
        }
        return due;
    }

    QList<DueTask> now;
    QList<DueTask> late;
    // Tasks with a later day go into neither list and are looked at again only if both stay empty.
    for (const DueTask &task : tasks) {
        if (task.day == today)
            now.append(task);
        else if (task.day < today)
            late.append(task);
    }
    std::stable_sort(late.begin(), late.end(), [](const DueTask &a, const DueTask &b) { return a.day < b.day; });
    // Today's tasks come before late ones, and the late ones run from the oldest. If today is
    // 2025-06-10 and the tasks fall on the 8th, 10th and 9th, the one of the 10th is shown with 2
    // more due.
    now.append(late);
    if (!now.isEmpty()) {
        const DueTask &first = now.front();
        due.kind = first.day == today ? Due::Kind::today : Due::Kind::overdue;
        due.title = first.title;
        due.goal = first.goal;
        due.day = first.day;
        due.moreDue = now.size() - 1;
        return due;
    }

    const DueTask *next = nullptr;
    for (const DueTask &task : tasks) {
        // The earliest later day is searched for because decode() keeps the order of the file and
        // does not sort. The strict comparison lets the first of several tasks on the same day
        // win.
        if (task.day > today && (!next || task.day < next->day))
            next = &task;
    }
    if (next) {
        due.kind = Due::Kind::upcoming;
        due.title = next->title;
        due.goal = next->goal;
        due.day = next->day;
    }
    // When no task was found either, this is the untouched default value.
    return due;
}

bool WidgetSnapshot::isStale(const QDateTime &now) const
{
    // The snapshot counts as stale from the exact moment staleDate() returns, so both must use the
    // same span.
    return now.toMSecsSinceEpoch() - asOf.toMSecsSinceEpoch() >= qint64(staleAfter * 1000);
}

QDateTime WidgetSnapshot::staleDate() const
{
    return asOf.addMSecs(qint64(staleAfter * 1000));
}

QDateTime WidgetSnapshot::nextMidnight(const QDateTime &after) const
{
    // The step is one calendar day in the local zone and not 24 hours, because a day on which the
    // clocks change can last 23 or 25.
    const QTimeZone here = zone();
    // The first existing instant of the next local day, the first of repeated times.
    const QDateTime next = after.toTimeZone(here).date().addDays(1).startOfDay(here);
    // If no usable midnight comes out, a moment 24 hours ahead is returned, so the result still
    // lies after the given time.
    if (!next.isValid() || next <= after)
        return after.addSecs(86400);
    return next;
}

float WidgetSnapshot::relevance(const QDateTime &now) const
{
    // This comes first, so an old or signed-out snapshot ranks lowest even when it still lists
    // waiting drafts.
    if (!signedIn || isStale(now))
        return 1;
    // Home data settles the rank by itself: something that needs the person gives 60, otherwise 5,
    // without a look at the drafts or tasks below.
    if (homeAvailable)
        return needsCount > 0 ? 60 : 5;
    if (approvals > 0)
        return 60;
    const Due::Kind kind = due(today(now)).kind;
    // A task due today or late ranks at 40, below waiting drafts at 60, while an upcoming one
    // ranks like having nothing due.
    return kind == Due::Kind::today || kind == Due::Kind::overdue ? 40 : 5;
}
