// The sample groups, helpers and tasks of the in-memory team service.
#include "demo/FakeTeamState.h"

#include <QTimeZone>

namespace {
// Holds plain pointers to string literals, which last as long as the program; memberOf and
// seedRooms copy them into QStrings.
struct SamplePerson
{
    const char *id;
    const char *name;
    const char *email;
};
const SamplePerson kMaya{"p-000000000001", "Maya Okafor", "maya.okafor@example.com"};
const SamplePerson kSam{"p-000000000002", "Sam Lindqvist", "sam.lindqvist@example.com"};
const SamplePerson kJonas{"p-000000000003", "Jonas Reyes", "jonas.reyes@example.com"};
// Only the manager and owner copies of the user carry this; where the user is a plain member, the
// email stays unset.
const QString kMyEmail = QStringLiteral("you@example.com");

// seedRooms creates the groups under these ids and seedAgents looks up task lists by them, so both
// must use the same constants.
const QString kHarvest = QStringLiteral("g-harvestcirc1");
const QString kAdvisory = QStringLiteral("g-advisorytb02");
const QString kStudio = QStringLiteral("g-studiocrew03");

// Reads id, name and email as Latin-1, so a character outside ASCII written in a UTF-8 source
// would come out garbled here. Message texts go through fromUtf8 instead.
TeamMember memberOf(const SamplePerson &person, GroupRole role)
{
    return {QString::fromLatin1(person.id), QString::fromLatin1(person.name), role, QString::fromLatin1(person.email)};
}
} // namespace

// Counts from the local calendar day, not the UTC one. With `now` at 23:30 UTC on 1 March and a
// local zone two hours ahead, the local day is 2 March, so 2 days gives 4 March.
QString FakeTeamState::dayFromToday(int days, const QDateTime &now)
{
    const QDate day = now.toLocalTime().date().addDays(days);
    // An invalid `now` has no date, and adding days keeps it invalid; a fixed day keeps the result
    // well formed.
    if (!day.isValid())
        return QStringLiteral("2026-01-01");
    // Zero padding makes the text sort in date order: 5 March 2026 is "2026-03-05".
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

void FakeTeamState::seedRooms()
{
    // The user as a plain member, without an email; the manager and owner versions are copies with
    // both fields changed.
    const TeamMember me{m_meId, m_meName, GroupRole::member, std::nullopt};
    TeamMember meManager = me;
    meManager.role = GroupRole::manager;
    meManager.email = kMyEmail;
    TeamMember meOwner = me;
    meOwner.role = GroupRole::owner;
    meOwner.email = kMyEmail;

    // The role passed to addRoom is the user's own and must agree with the user's entry in the
    // member list, here manager in both.
    addRoom(kHarvest, QStringLiteral("Harvest Circle"),
            QStringLiteral("Weekly notes and wins from the mentorship circle."), GroupRole::manager,
            QList<TeamMember>{memberOf(kMaya, GroupRole::owner), meManager, memberOf(kSam, GroupRole::member),
                              memberOf(kJonas, GroupRole::member)});
    addRoom(kAdvisory, QStringLiteral("Advisory Table"), QStringLiteral("Quarterly agenda prep."), GroupRole::member,
            QList<TeamMember>{memberOf(kMaya, GroupRole::owner), me, memberOf(kSam, GroupRole::member)});
    addRoom(kStudio, QStringLiteral("Studio Crew"), QString(), GroupRole::owner,
            QList<TeamMember>{meOwner, memberOf(kJonas, GroupRole::member)});

    // One clock reading for all messages, so the gaps between them are exact.
    const QDateTime start = now();
    auto say = [&](const QString &group, const SamplePerson &who, qint64 secondsAgo, const char *text) {
        addMessage(group, QString::fromLatin1(who.id), QString::fromLatin1(who.name), QString::fromUtf8(text),
                   start.addSecs(-secondsAgo));
    };
    // Within a group the messages go in oldest first: 48 hours, 5 hours, 4 hours, then 3 hours 56
    // minutes ago. The helper's message from seedAgents is 2 hours old, so running seedRooms first
    // keeps the order of adding and the order of time the same.
    say(kHarvest, kMaya, 172'800, "Welcome, everyone. This is where we share what worked this week.");
    say(kHarvest, kSam, 18'000, "Closed my first two intros using the Zurur iv Adoze drafts. The tone was spot on.");
    say(kHarvest, kJonas, 14'400, "Nice. Did you tweak the follow-up at all, or send as written?");
    say(kHarvest, kSam, 14'160, "Changed one line. Approving from the app took about ten seconds.");
    say(kAdvisory, kMaya, 108'000, "Deck is in the shared folder. Please read before Thursday.");
}

void FakeTeamState::seedAgents()
{
    const QDateTime start = now();
    // Binds every due day to one instant, so a midnight passing during seeding can't shift some of
    // them.
    auto day = [&](int days) { return dayFromToday(days, start); };
    const QString maya = QString::fromLatin1(kMaya.id);
    const QString sam = QString::fromLatin1(kSam.id);
    const QString jonas = QString::fromLatin1(kJonas.id);

    addGoal(kHarvest, QStringLiteral("gl-harvest0001"), QStringLiteral("Run the weekly circle"), day(21));
    // This goal has no target day; its null string stands where the others pass a date.
    addGoal(kHarvest, QStringLiteral("gl-harvest0002"), QStringLiteral("Welcome the spring cohort"), QString());
    // Kept because the helper's message below needs its id, name, colour and shape.
    const GroupAgent pudding = addAgent(kHarvest, QStringLiteral("Pudding"), AgentAutonomy::taps, false,
                                        QStringLiteral("egg"), QStringLiteral("#D5AE9C"));
    addTask(kHarvest, QStringLiteral("gl-harvest0001"), QStringLiteral("Send Thursday's agenda"), m_meId, day(2),
            GroupTaskState::open);
    // Relies on addTask having just appended to this group's list, so it must directly follow that
    // call; last() needs a list that isn't empty.
    m_world->store.tasks[kHarvest].last().details
        = QStringLiteral("Three topics, one win to celebrate, and the open question about meeting times.");
    addTask(kHarvest, QStringLiteral("gl-harvest0001"), QStringLiteral("Collect one win from each member"), sam, day(5),
            GroupTaskState::accepted);
    // Two days past due and still open, while the next task is further past due but done.
    addTask(kHarvest, QStringLiteral("gl-harvest0001"), QStringLiteral("Book the room for the kickoff"), jonas, day(-2),
            GroupTaskState::open);
    addTask(kHarvest, QStringLiteral("gl-harvest0001"), QStringLiteral("Share last week's notes"), maya, day(-6),
            GroupTaskState::done);
    addTask(kHarvest, QStringLiteral("gl-harvest0002"), QStringLiteral("Write the welcome note"), jonas, day(9),
            GroupTaskState::declined);
    // Reason and needsOwner aren't addTask arguments, so they are filled in afterwards. The
    // reference points into the list and must not be used after another task is appended, which
    // may move the elements.
    GroupTask &declined = m_world->store.tasks[kHarvest].last();
    declined.reason = QStringLiteral("I'm away that week. Could Sam take it?");
    declined.needsOwner = true;
    // Seeded tasks were written by nobody in particular.
    for (GroupTask &task : m_world->store.tasks[kHarvest])
        task.by.clear();

    // Numbered like every other message, so later ones are read after it.
    addAgentMessage(kHarvest, AgentMark{pudding.id, pudding.name, pudding.colour, pudding.shape},
                    QStringLiteral("Good morning. Thursday's agenda is drafted. The room for the kickoff is still "
                                   "open: Jonas, can you take it?"),
                    false, start.addSecs(-7200));

    addGoal(kAdvisory, QStringLiteral("gl-advisory001"), QStringLiteral("Prepare the quarterly agenda"), day(14));
    addAgent(kAdvisory, QStringLiteral("Gizmo"), AgentAutonomy::automatic, false, QStringLiteral("tall-capsule"),
             QStringLiteral("#95BFD2"));
    addTask(kAdvisory, QStringLiteral("gl-advisory001"), QStringLiteral("Read the deck before Thursday"), m_meId,
            day(3), GroupTaskState::open);
    // One task is seeded in this group, so clearing the last one covers them all.
    m_world->store.tasks[kAdvisory].last().by.clear();

    addGoal(kStudio, QStringLiteral("gl-studio00001"), QStringLiteral("Ship the spring drop"), day(30));
    addAgent(kStudio, QStringLiteral("Noodle"), AgentAutonomy::taps, false, QStringLiteral("soft-hexagon"),
             QStringLiteral("#94C3B7"));
}
