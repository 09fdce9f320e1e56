// The stand-in's new-goal flow and helper writes: "goal-create" (with its
// nonce and the goal cap), and "goal-helper" ops another, keep, discard,
// rename, face, first-face, faces, intro-shown and first-launch-seen. New
// goals join the "crew" and "goals" payloads at once, and their thread
// starts with the person's words and the helper's first note; one that is
// thrown away leaves them all again.
#include "JsonRows.h"
#include "Routes.h"
#include "StandinServer.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

using JsonRows::indexOf;

using Access = StandinServer::Access;

// The same key names the goal in the request bodies helper() reads and in the replies that carry
// an id, so the two sides cannot drift apart.
const QString kGoalId = QStringLiteral("goalId");
// Book-keeping of new goals: nonce -> goal id, and per goal the helpers drawn.
const QString kBook = QStringLiteral("new-goals");

// A helper as it stands before any goal has it. The fields are plain character pointers so the
// table below can be constexpr; helperOf() turns an entry into JSON.
struct Candidate
{
    const char *name;
    const char *shape;
    const char *colour;
};

// The helpers the stand-in offers a new goal, in drawing order.
constexpr Candidate kCandidates[] = {
    {"Wren", "egg", "#4F9D8A"},
    {"Otto", "cushion", "#C0793A"},
    {"Ines", "soft-pentagon", "#7A6FD0"},
    {"Teo", "gumdrop", "#D25A7E"},
};
// The bound for the "at" index kept per goal. create() hands out entry 0, so "another" can succeed
// three times before the list is exhausted.
constexpr int kCandidateCount = int(std::size(kCandidates));

// A ring of shapes for "face" and "first-face": the next shape is the entry after the current one,
// and "circle" wraps round to "pebble". Reordering the list changes what a person sees next.
const char *const kFaces[] = {"pebble",       "rounded-square", "tall-capsule", "soft-triangle", "wide-oval",
                              "egg",          "soft-diamond",   "soft-hexagon", "cushion",       "soft-pentagon",
                              "soft-octagon", "leaf",           "wide-capsule", "gumdrop",       "circle"};
// Picked by the new shape's index modulo the six entries here, so colour follows shape:
// "soft-hexagon" is index 7, and 7 % 6 = 1 gives "#4F9D8A".
const char *const kColours[] = {"#5B8DEF", "#4F9D8A", "#C0793A", "#7A6FD0", "#D25A7E", "#3E8E41"};

// The success envelope of both routes: the payload sits under "data", beside "ok".
StandinReply ok(const QJsonObject &data)
{
    return StandinReply::json(QJsonObject{{QStringLiteral("ok"), true}, {QStringLiteral("data"), data}});
}

StandinReply refuse(int status, const QString &reason, const QString &message)
{
    return StandinReply::error(status, reason, message);
}

// One flag fills both "met" and "introShown". Freshly drawn helpers are built with false; "keep"
// later sets both to true on the stored object.
QJsonObject helperOf(const Candidate &c, bool met)
{
    const QString name = QString::fromLatin1(c.name);
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("shape"), QString::fromLatin1(c.shape)},
                       {QStringLiteral("colour"), QString::fromLatin1(c.colour)},
                       {QStringLiteral("initial"), name.left(1)},
                       {QStringLiteral("met"), met},
                       {QStringLiteral("introShown"), met}};
}

// "g-" and the first words of the text, unique among the goals.
QString newGoalId(const QString &text, const QJsonArray &goals, const QJsonArray &closed)
{
    // Letters and digits are copied, and a run of anything else becomes a single dash, with none
    // at the front. "Fix  my bike!" gives "fix-my-bike-" here, and the loop below takes off the
    // last dash.
    QString slug;
    for (const QChar c : text.toLower()) {
        // Letters outside ASCII act as separators, because isGoalId() accepts just a-z, digits and
        // dashes, and an id made here has to pass it when it comes back.
        if (c.isLetterOrNumber() && c.unicode() < 128)
            slug += c;
        else if (!slug.isEmpty() && !slug.endsWith(QLatin1Char('-')))
            slug += QLatin1Char('-');
        // Keeps the id within the 32 characters isGoalId() allows: "g-" and 20 make 22, which
        // leaves ten for a number. "Book a table for my parents" stops at "book-a-table-for-my-"
        // and ends as "g-book-a-table-for-my".
        if (slug.size() >= 20)
            break;
    }
    while (slug.endsWith(QLatin1Char('-')))
        slug.chop(1);
    // Text with no ASCII letter or digit leaves nothing to build from, so the id starts from
    // "g-goal".
    if (slug.isEmpty())
        slug = QStringLiteral("goal");
    QString id = QStringLiteral("g-") + slug;
    // Closed goals count too, so a new goal does not take over the id of one that is closed. The
    // first repeat of "g-fix-bike" becomes "g-fix-bike-2", the next "g-fix-bike-3".
    for (int n = 2; indexOf(goals, id) >= 0 || indexOf(closed, id) >= 0; ++n)
        id = QStringLiteral("g-%1-%2").arg(slug).arg(n);
    return id;
}

// The whole string must match: 2 to 32 characters, starting with a lowercase letter. A missing id
// reads as an empty string and fails, so helper() can answer 400 for a malformed id and 404 for a
// well-formed one that no goal has.
bool isGoalId(const QString &id)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[a-z][a-z0-9-]{1,31}")));
    return re.match(id).hasMatch();
}

// ---- goal-create

const QString kThreads = QStringLiteral("goal-threads");

QString firstNote(const QString &first, const QString &helper)
{
    const QString hello = first.isEmpty() ? QStringLiteral("Hi, ") : QStringLiteral("Hi %1, ").arg(first);
    return hello
        + QStringLiteral("I'm %1. I'll help you with this goal, one small step at a time. "
                         "Tell me what would make the first step easy.")
              .arg(helper);
}

// The time comes from the caller: startThread() passes the present moment, redoFirstNote() the
// time of the row it replaces. The kind "first-note" is what redoFirstNote() looks for, so the two
// must stay the same word.
QJsonObject firstNoteRow(StandinState &state, const QString &at, const QJsonObject &helper)
{
    const QString name = helper.value(QLatin1String("name")).toString();
    return {{QStringLiteral("ts"), at},
            {QStringLiteral("dir"), QStringLiteral("out")},
            {QStringLiteral("src"), QStringLiteral("helper")},
            {QStringLiteral("who"), name},
            {QStringLiteral("kind"), QStringLiteral("first-note")},
            {QStringLiteral("text"), firstNote(state.account().first, name)}};
}

// A new goal's thread: the words that opened it, then its helper's first note.
void startThread(StandinState &state, const QString &id, const QString &words, const QJsonObject &helper)
{
    // Both rows share this one time stamp, so their order in the array is what puts the person's
    // words before the note.
    const QString at = state.now().toUTC().toString(Qt::ISODateWithMs);
    const QJsonObject start{{QStringLiteral("ts"), at},
                            {QStringLiteral("dir"), QStringLiteral("in")},
                            {QStringLiteral("src"), QStringLiteral("mac")},
                            {QStringLiteral("who"), state.account().first},
                            {QStringLiteral("kind"), QStringLiteral("goal-start")},
                            {QStringLiteral("text"), words}};
    // "total" is written by hand and has to agree with the number of items. redoFirstNote()
    // replaces a row in place, so the 2 stays right.
    state.payload(kThreads).insert(
        id, QJsonObject{{QStringLiteral("total"), 2},
                        {QStringLiteral("items"), QJsonArray{start, firstNoteRow(state, at, helper)}}});
}

// Another helper drawn before the goal is kept writes the first note instead.
void redoFirstNote(StandinState &state, const QString &id, const QJsonObject &helper)
{
    // The payload is held by reference, but the thread and its items are copies, as Qt's JSON
    // values are. Changes reach the payload through the two inserts at the end, innermost first.
    QJsonObject &threads = state.payload(kThreads);
    QJsonObject thread = threads.value(id).toObject();
    QJsonArray items = thread.value(QLatin1String("items")).toArray();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject row = items.at(i).toObject();
        // The new row takes the old one's time and position, so drawing again changes who speaks
        // and what is said, not when.
        if (row.value(QLatin1String("kind")).toString() == u"first-note")
            items.replace(i, firstNoteRow(state, row.value(QLatin1String("ts")).toString(), helper));
    }
    thread.insert(QStringLiteral("items"), items);
    threads.insert(id, thread);
}

// Runs in a fixed order: read and check the request, answer a repeated nonce, check the cap, then
// write the goal to "crew", "goals", its thread and the book. The refusals come before the first
// insert, so a refused request adds no goal.
StandinReply create(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    const QString text = body.value(QLatin1String("text")).toString().trimmed();
    const QString nonce = body.value(QLatin1String("nonce")).toString();
    static const QRegularExpression nonceShape(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9-]{4,32}")));
    // A missing nonce reads as empty and fails the four-character minimum, so it is refused here
    // along with a body that is not an object.
    if (!isObject || !nonceShape.match(nonce).hasMatch())
        return refuse(400, QStringLiteral("bad-nonce"), QStringLiteral("That request could not be read."));
    // Counted after trimming, so spaces around a single letter do not get it through.
    if (text.size() < 3)
        return refuse(400, QStringLiteral("bad"), QStringLiteral("Say a little more about what you want done."));

    StandinState &state = server.state();
    QJsonObject &book = state.payload(kBook);
    QJsonObject byNonce = book.value(QLatin1String("nonces")).toObject();
    QJsonObject draws = book.value(QLatin1String("draws")).toObject();
    QJsonObject &crew = state.payload(QStringLiteral("crew"));
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();

    // The same nonce again: the goal that request made, not a second one.
    if (byNonce.contains(nonce)) {
        // This comes before the cap check, so a retry is answered even when the list is now full.
        // The reply is read from the goal as it stands, with any later helper or name. If the goal
        // has been discarded the nonce is still in the book, the lookup gives -1, and the code
        // goes on to make a new goal and point the nonce at it.
        const QString id = byNonce.value(nonce).toString();
        const qsizetype g = indexOf(goals, id);
        if (g >= 0) {
            const QJsonObject goal = goals.at(g).toObject();
            return ok(QJsonObject{{kGoalId, id},
                                  {QStringLiteral("title"), goal.value(QLatin1String("title"))},
                                  {QStringLiteral("helper"), goal.value(QLatin1String("helper"))}});
        }
    }

    QJsonObject counts = crew.value(QLatin1String("counts")).toObject();
    // 12 applies when the payload gives no "max". The cap is held against the list itself, not
    // against the stored "active" count.
    const qint64 cap = counts.value(QLatin1String("max")).toInteger(12);
    if (goals.size() >= cap)
        return refuse(409, QStringLiteral("full"), QString());

    const QString id = newGoalId(text, goals, crew.value(QLatin1String("closed")).toArray());
    // The title is the first character in upper case and up to 79 more, so "fix my bike" becomes
    // "Fix my bike". The thread below gets the whole trimmed text instead.
    const QString title = text.left(1).toUpper() + text.mid(1, 79);
    // Entry 0 has to match the "at" of 0 put in the book below, since "another" counts on from
    // there.
    const QJsonObject helper = helperOf(kCandidates[0], false);
    const QString today = state.today().toString(Qt::ISODate);
    goals.append(QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("rev"), 1},
        {QStringLiteral("title"), title},
        {QStringLiteral("created"), state.now().toUTC().toString(Qt::ISODateWithMs)},
        {QStringLiteral("kind"), QStringLiteral("general")},
        {QStringLiteral("helper"), helper},
        {QStringLiteral("status"), QJsonObject{{QStringLiteral("word"), QStringLiteral("new")}}},
        {QStringLiteral("progress"),
         QJsonObject{{QStringLiteral("measure"), QStringLiteral("steps")},
                     {QStringLiteral("state"), QStringLiteral("none")}}},
    });
    // The list was edited as a copy, so it is put back before anything else reads the payload.
    // "active" is then taken from the list's new size rather than counted up, as removeGoal() does
    // too.
    crew.insert(QStringLiteral("goals"), goals);
    counts.insert(QStringLiteral("active"), goals.size());
    crew.insert(QStringLiteral("counts"), counts);

    // The plan is a second record under the same id, in another payload. The two are added
    // together here and taken out together in removeGoal().
    QJsonObject &plans = state.payload(QStringLiteral("goals"));
    QJsonArray planList = plans.value(QLatin1String("goals")).toArray();
    planList.append(QJsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("rev"), 1},
                                {QStringLiteral("goal"),
                                 QJsonObject{{QStringLiteral("title"), title},
                                             {QStringLiteral("state"), QStringLiteral("active")},
                                             {QStringLiteral("kind"), QStringLiteral("general")}}},
                                {QStringLiteral("tasks"), QJsonArray{}}});
    plans.insert(QStringLiteral("goals"), planList);

    startThread(state, id, text, helper);

    byNonce.insert(nonce, id);
    // This entry is what opens the goal to "another", "keep" and "discard". "at" is an index into
    // kCandidates, and "kept" stays false until the person decides.
    draws.insert(
        id, QJsonObject{{QStringLiteral("at"), 0}, {QStringLiteral("kept"), false}, {QStringLiteral("day"), today}});
    book.insert(QStringLiteral("nonces"), byNonce);
    book.insert(QStringLiteral("draws"), draws);
    return ok(QJsonObject{{kGoalId, id}, {QStringLiteral("title"), title}, {QStringLiteral("helper"), helper}});
}

// ---- goal-helper

void setHelper(StandinServer &server, const QString &id, const QJsonObject &helper)
{
    QJsonObject &crew = server.state().payload(QStringLiteral("crew"));
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    // The id must already be in "crew", as the index is used unchecked. helper() makes sure of
    // that with its 404 before it calls this.
    const qsizetype g = indexOf(goals, id);
    QJsonObject goal = goals.at(g).toObject();
    goal.insert(QStringLiteral("helper"), helper);
    goals.replace(g, goal);
    crew.insert(QStringLiteral("goals"), goals);
}

// Takes back what create() put in "crew", "goals" and the threads, and needs an id that is in
// "crew". The draw in the book is left to the caller.
void removeGoal(StandinServer &server, const QString &id)
{
    QJsonObject &crew = server.state().payload(QStringLiteral("crew"));
    QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    goals.removeAt(indexOf(goals, id));
    crew.insert(QStringLiteral("goals"), goals);
    QJsonObject counts = crew.value(QLatin1String("counts")).toObject();
    counts.insert(QStringLiteral("active"), goals.size());
    crew.insert(QStringLiteral("counts"), counts);
    QJsonObject &plans = server.state().payload(QStringLiteral("goals"));
    QJsonArray planList = plans.value(QLatin1String("goals")).toArray();
    const qsizetype p = indexOf(planList, id);
    // The plan may be missing, so it is looked up separately and its absence is accepted.
    if (p >= 0)
        planList.removeAt(p);
    plans.insert(QStringLiteral("goals"), planList);
    server.state().payload(kThreads).remove(id);
}

// The order of the branches matters. "faces" and "first-launch-seen" concern the whole crew and
// are answered before an id is asked for; the remaining ops need an existing goal, and three of
// them an undecided one.
StandinReply helper(StandinServer &server, const StandinRequest &request)
{
    bool isObject = false;
    const QJsonObject body = request.jsonBody(&isObject);
    if (!isObject)
        return refuse(400, QStringLiteral("bad-body"), QStringLiteral("That request could not be read."));
    const QString op = body.value(QLatin1String("op")).toString();
    QJsonObject &crew = server.state().payload(QStringLiteral("crew"));

    if (op == u"faces") {
        // A missing "on", or one sent as text, is refused; toBool() alone would read it as off.
        if (!body.value(QLatin1String("on")).isBool())
            return refuse(400, QStringLiteral("bad"), QStringLiteral("Faces are on or off."));
        QJsonObject viewer = crew.value(QLatin1String("viewer")).toObject();
        viewer.insert(QStringLiteral("facesOn"), body.value(QLatin1String("on")).toBool());
        crew.insert(QStringLiteral("viewer"), viewer);
        return ok(QJsonObject{{QStringLiteral("facesOn"), viewer.value(QLatin1String("facesOn"))}});
    }

    if (op == u"first-launch-seen") {
        QJsonObject chief = crew.value(QLatin1String("chief")).toObject();
        // Removing a key that is gone does nothing, so repeating this op gets the same answer.
        chief.remove(QStringLiteral("firstLaunch"));
        crew.insert(QStringLiteral("chief"), chief);
        return ok(QJsonObject{});
    }

    const QString id = body.value(kGoalId).toString();
    if (!isGoalId(id))
        return refuse(400, QStringLiteral("bad-id"), QStringLiteral("That goal cannot be found."));
    const QJsonArray goals = crew.value(QLatin1String("goals")).toArray();
    const qsizetype g = indexOf(goals, id);
    if (g < 0)
        return refuse(404, QString(), QStringLiteral("That goal cannot be found."));
    // A copy of the helper. The branches below change it and pass it to setHelper(), without which
    // the change would be lost.
    QJsonObject current = goals.at(g).toObject().value(QLatin1String("helper")).toObject();

    QJsonObject &book = server.state().payload(kBook);
    QJsonObject draws = book.value(QLatin1String("draws")).toObject();
    QJsonObject drawn = draws.value(id).toObject();
    // A goal with no draw in the book counts as decided, so goals that create() did not make
    // cannot be drawn again, kept or discarded here.
    const bool undecided = draws.contains(id) && !drawn.value(QLatin1String("kept")).toBool();

    if (op == u"another" || op == u"keep" || op == u"discard") {
        if (!undecided)
            return refuse(409, QStringLiteral("decided"), QStringLiteral("That goal already has its helper."));
        if (op == u"discard") {
            removeGoal(server, id);
            // With the draw and the goal both gone, a second discard finds no such goal and gets
            // the 404 above.
            draws.remove(id);
            book.insert(QStringLiteral("draws"), draws);
            return ok(QJsonObject{{kGoalId, id}});
        }
        if (op == u"keep") {
            current.insert(QStringLiteral("met"), true);
            current.insert(QStringLiteral("introShown"), true);
            setHelper(server, id, current);
            // Closes the draw for good: a later "another", "keep" or "discard" is answered with
            // 409.
            drawn.insert(QStringLiteral("kept"), true);
            draws.insert(id, drawn);
            book.insert(QStringLiteral("draws"), draws);
            return ok(QJsonObject{{kGoalId, id}, {QStringLiteral("helper"), current}});
        }
        // From "at" 0 the next is 1, Otto. From 3 it would be 4, past the last entry, so the
        // current helper is returned as exhausted and nothing is written.
        const int next = drawn.value(QLatin1String("at")).toInt() + 1;
        if (next >= kCandidateCount)
            return ok(QJsonObject{{QStringLiteral("helper"), current}, {QStringLiteral("exhausted"), true}});
        // Built fresh from the table, so a name or face changed before this draw goes with the old
        // helper. Both the crew and the thread's first note are updated, or they would show
        // different helpers.
        const QJsonObject proposed = helperOf(kCandidates[next], false);
        setHelper(server, id, proposed);
        redoFirstNote(server.state(), id, proposed);
        drawn.insert(QStringLiteral("at"), next);
        draws.insert(id, drawn);
        book.insert(QStringLiteral("draws"), draws);
        return ok(QJsonObject{{QStringLiteral("helper"), proposed}, {QStringLiteral("exhausted"), false}});
    }

    if (op == u"intro-shown") {
        current.insert(QStringLiteral("introShown"), true);
        setHelper(server, id, current);
        return ok(QJsonObject{{kGoalId, id}});
    }

    if (op == u"rename") {
        const QString name = body.value(QLatin1String("name")).toString().trimmed();
        const bool force = body.value(QLatin1String("force")).toBool();
        // The length holds even with "force", and it also guarantees that name.at(0) below has a
        // character to look at.
        if (name.size() < 2 || name.size() > 16)
            return refuse(400, QStringLiteral("bad"), QStringLiteral("A name is 2 to 16 characters."));
        // Refuses lowercase letters in first place; a digit, or a letter without case, passes.
        // "force" skips this check and the next one.
        if (!force && name.at(0).isLower())
            return refuse(400, QStringLiteral("letter"), QStringLiteral("Names here start with a capital letter."));
        if (!force && name.compare(QStringLiteral("Marcus"), Qt::CaseInsensitive) == 0)
            return refuse(400, QStringLiteral("person"), QStringLiteral("Marcus is someone you work with."));
        current.insert(QStringLiteral("name"), name);
        // Raised to upper case because "force" can let a lowercase name through.
        current.insert(QStringLiteral("initial"), name.left(1).toUpper());
        setHelper(server, id, current);
        return ok(QJsonObject{{kGoalId, id}, {QStringLiteral("helper"), current}});
    }

    if (op == u"face" || op == u"first-face") {
        const QString shape = current.value(QLatin1String("shape")).toString();
        // A shape that is not in the ring leaves this at 0, so the next one is "rounded-square".
        int at = 0;
        for (int i = 0; i < int(std::size(kFaces)); ++i)
            if (shape == QLatin1String(kFaces[i]))
                at = i;
        // From "egg", index 5, the next is 6, "soft-diamond", with colour 6 % 6 = 0, "#5B8DEF".
        const int next = (at + 1) % int(std::size(kFaces));
        current.insert(QStringLiteral("shape"), QString::fromLatin1(kFaces[next]));
        current.insert(QStringLiteral("colour"), QString::fromLatin1(kColours[next % int(std::size(kColours))]));
        // Choosing the first face also counts as having met the helper; "introShown" is left as it
        // was.
        if (op == u"first-face")
            current.insert(QStringLiteral("met"), true);
        setHelper(server, id, current);
        return ok(QJsonObject{{kGoalId, id}, {QStringLiteral("helper"), current}});
    }
    // An unknown op gets here just when its goal exists; otherwise the id errors above come first.
    return refuse(400, QStringLiteral("bad-op"), QStringLiteral("That change is not known."));
}

} // namespace

// Both handlers keep a reference to the server they are registered on. Neither looks at who is
// calling; that rests on Access::Seat.
void registerNewGoalRoutes(StandinServer &server)
{
    const QString dash = QStringLiteral("/api/dash/");
    server.route("POST", dash + QLatin1String("goal-create"), Access::Seat,
                 [&server](const StandinRequest &request) { return create(server, request); });
    server.route("POST", dash + QLatin1String("goal-helper"), Access::Seat,
                 [&server](const StandinRequest &request) { return helper(server, request); });
}
