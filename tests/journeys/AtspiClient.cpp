/*
 * Reads and drives another process's user interface through the accessibility bus, a D-Bus bus
 * apart from the session's. connect has to succeed first, since the other calls go out on the
 * connection it opens; application then finds a process's root object, and read copies the objects
 * below it into an AtspiTree. The tree is a flat list in depth first order whose parent and child
 * links are places in that list, so its searches need no bus. Actions, text, extents, focus and
 * states are asked live by reference instead. A failed call gives an empty or false result, not an
 * error of its own.
 */
#include "AtspiClient.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

const QString accessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
// Put before a short interface name when calling, and cut off again in read, so that a node lists
// Action and not the full name.
const QString prefix = QStringLiteral("org.a11y.atspi.");
// In milliseconds: one silent object holds a blocking call up for ten seconds at most.
constexpr int callTimeout = 10000;

// One entry of the GetActions reply. The three strings travel as a D-Bus structure without field
// names, so their order in both operators below is what gives them meaning.
struct AtspiAction
{
    QString name;
    QString description;
    QString keyBinding;
};

// Nothing here sends an action, but qDBusRegisterMetaType needs the writing operator as well as
// the reading one.
QDBusArgument &operator<<(QDBusArgument &argument, const AtspiAction &action)
{
    argument.beginStructure();
    argument << action.name << action.description << action.keyBinding;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, AtspiAction &action)
{
    argument.beginStructure();
    argument >> action.name >> action.description >> action.keyBinding;
    argument.endStructure();
    return argument;
}

// Only builds the message. The caller chooses whether to block on it or to send it with others, as
// read does.
QDBusMessage call(const AtspiRef &ref, const QString &interface, const QString &method,
                  const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(ref.service, ref.path.path(), interface, method);
    message.setArguments(arguments);
    return message;
}

// Properties.Get wraps its answer in a variant, which stringOf takes off again.
QDBusMessage property(const AtspiRef &ref, const QString &interface, const QString &name)
{
    return call(ref, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
}

// Takes both kinds of answer: a plain string, as from GetRoleName, and a string inside a variant,
// as from a property. An error or an empty reply gives an empty string.
QString stringOf(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QVariant value = reply.arguments().constFirst();
    if (value.canConvert<QDBusVariant>())
        return value.value<QDBusVariant>().variant().toString();
    return value.toString();
}

// The states come as 32-bit words, the low one first, and are joined into one 64-bit set. Bit 3 of
// the second word becomes bit 35. A third word would need a shift by 64, which is undefined, so
// the loop stops at two.
quint64 statesOf(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    const auto words = qdbus_cast<QList<uint>>(reply.arguments().constFirst());
    quint64 states = 0;
    for (int i = 0; i < words.size() && i < 2; ++i)
        states |= quint64(words.at(i)) << (32 * i);
    return states;
}

QList<AtspiRef> refsOf(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return qdbus_cast<QList<AtspiRef>>(reply.arguments().constFirst());
}

// Text of up to 80 characters stays whole. Longer text is cut to 77 plus three dots, so it comes
// to 80 as well.
QString quoted(const QString &text)
{
    return QStringLiteral("“%1”").arg(text.size() > 80 ? text.left(77) + QStringLiteral("...") : text);
}

} // namespace

// A reference is a bus name and an object path, in that order on the wire. The reading operator
// below must match it.
QDBusArgument &operator<<(QDBusArgument &argument, const AtspiRef &ref)
{
    argument.beginStructure();
    argument << ref.service << ref.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, AtspiRef &ref)
{
    argument.beginStructure();
    argument >> ref.service >> ref.path;
    argument.endStructure();
    return argument;
}

// A missing name is spelled out, so that a nameless control stands out in an outline or a fault
// line. The description is cut at 60 characters without dots.
QString AtspiNode::label() const
{
    QString line = role.isEmpty() ? QStringLiteral("object") : role;
    if (!name.isEmpty())
        line += u' ' + quoted(name);
    else
        line += QStringLiteral(" (no name)");
    if (!description.isEmpty())
        line += QStringLiteral(" [") + description.left(60) + u']';
    return line;
}

// The places of the nodes under a given one, without that node itself; a negative value means the
// whole tree, root included. With depths 0, 1, 2, 2, 1, the nodes below place 1 are 2 and 3, and
// the walk stops at 4, which is no deeper than place 1.
QList<int> AtspiTree::below(int under) const
{
    if (under < 0) {
        QList<int> all;
        for (int i = 0; i < nodes.size(); ++i)
            all.append(i);
        return all;
    }
    QList<int> found;
    // Depth first order: a subtree is the run of deeper nodes that follows its root.
    for (int i = under + 1; i < nodes.size() && nodes.at(i).depth > nodes.at(under).depth; ++i)
        found.append(i);
    return found;
}

// The name must match exactly, and an empty role accepts any role. The node at under is itself no
// candidate.
QList<int> AtspiTree::findAll(const QString &name, const QString &role, int under) const
{
    QList<int> found;
    const QList<int> candidates = below(under);
    for (int i : candidates) {
        const AtspiNode &node = nodes.at(i);
        if (node.name == name && (role.isEmpty() || node.role == role))
            found.append(i);
    }
    return found;
}

// Gives the first match in depth first order, or -1. Callers must test for -1 before using the
// result as a place in nodes.
int AtspiTree::find(const QString &name, const QString &role, int under) const
{
    const QList<int> found = findAll(name, role, under);
    return found.isEmpty() ? -1 : found.constFirst();
}

// Matches part of a name, with case counting. Empty words are contained in every name, so they
// give the first node with a fitting role.
int AtspiTree::findContaining(const QString &words, const QString &role, int under) const
{
    const QList<int> candidates = below(under);
    for (int i : candidates) {
        const AtspiNode &node = nodes.at(i);
        if (node.name.contains(words) && (role.isEmpty() || node.role == role))
            return i;
    }
    return -1;
}

int AtspiTree::focused() const
{
    // A popup reads as focused with the control in it that has the keyboard: the innermost is meant.
    int found = -1;
    // Parents stand before their children, so one pass is enough. A later focused node takes over
    // only when it lies under the one already found; a focused node in another branch is passed
    // over.
    for (int i = 0; i < nodes.size(); ++i) {
        if (nodes.at(i).has(AtspiState::Focused) && (found < 0 || isBelow(i, found)))
            found = i;
    }
    return found;
}

// Walks up the parent links until they end at -1. A node counts as below itself, which callers
// comparing two places should keep in mind.
bool AtspiTree::isBelow(int node, int ancestor) const
{
    for (int at = node; at >= 0; at = nodes.at(at).parent) {
        if (at == ancestor)
            return true;
    }
    return false;
}

QString AtspiTree::outline(int under, int maxLines) const
{
    QStringList lines;
    const QList<int> shown = below(under);
    // The depth that gets no indent: that of the children of under, or the root's when the whole
    // tree is shown.
    const int base = under < 0 ? 0 : nodes.at(under).depth + 1;
    for (int i : shown) {
        // The closing line comes on top of the limit: 50 nodes with a limit of 40 give 40 lines
        // and then one saying 10 more.
        if (lines.size() >= maxLines) {
            lines.append(QStringLiteral("... %1 more").arg(shown.size() - maxLines));
            break;
        }
        const AtspiNode &node = nodes.at(i);
        lines.append(QString(2 * qMax(0, node.depth - base), u' ') + node.label()
                     + (node.has(AtspiState::Focused) ? QStringLiteral(" <focused>") : QString())
                     + (node.has(AtspiState::Visible) ? QString() : QStringLiteral(" <not shown>")));
    }
    return lines.join(u'\n');
}

// Joins the names in tree order and leaves out nodes without one. Roles and descriptions do not
// appear.
QString AtspiTree::spoken(int under) const
{
    QStringList words;
    const QList<int> shown = below(under);
    for (int i : shown) {
        if (!nodes.at(i).name.isEmpty())
            words.append(nodes.at(i).name);
    }
    return words.join(QStringLiteral(" | "));
}

// The connection starts as a name with no bus behind it, so isConnected is false until connect
// replaces it. The registrations tell Qt how these structures, and lists of them, map to D-Bus
// types.
AtspiClient::AtspiClient() : m_bus(QStringLiteral("unconnected"))
{
    qDBusRegisterMetaType<AtspiRef>();
    qDBusRegisterMetaType<QList<AtspiRef>>();
    qDBusRegisterMetaType<AtspiAction>();
    qDBusRegisterMetaType<QList<AtspiAction>>();
}

// Qt keeps a named connection open in the process even after its QDBusConnection objects are gone,
// so it has to be closed by name.
AtspiClient::~AtspiClient()
{
    if (m_bus.isConnected())
        QDBusConnection::disconnectFromBus(m_bus.name());
}

// Asks the session bus where the accessibility bus is, then opens a connection there. The wait is
// 30 seconds, longer than for other calls, because the launcher may have to start first. The error
// text is optional and is written on failure only.
bool AtspiClient::connect(const QDBusConnection &session, QString *error)
{
    // The bus launcher is started by D-Bus activation on the first question.
    const QDBusMessage reply
        = session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                      QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                       QDBus::Block, 30000);
    // An error reply can carry a text argument too, so the address is not used until the reply's
    // type has been checked below.
    const QString address = reply.arguments().isEmpty() ? QString() : reply.arguments().constFirst().toString();
    if (reply.type() != QDBusMessage::ReplyMessage || address.isEmpty()) {
        if (error)
            *error = QStringLiteral("no accessibility bus: ") + reply.errorMessage();
        return false;
    }
    m_bus = QDBusConnection::connectToBus(address, QStringLiteral("journey-a11y"));
    if (!m_bus.isConnected() && error)
        *error = QStringLiteral("cannot connect to the accessibility bus at ") + address;
    return m_bus.isConnected();
}

// The registry root's children are the applications that have registered. The bus daemon is asked
// which process owns each one's connection, and the first with the wanted pid is returned. An
// empty reference means there was none.
AtspiRef AtspiClient::application(qint64 pid) const
{
    const AtspiRef registry{QStringLiteral("org.a11y.atspi.Registry"),
                            QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    const QList<AtspiRef> apps = refsOf(
        m_bus.call(call(registry, accessibleInterface, QStringLiteral("GetChildren")), QDBus::Block, callTimeout));
    for (const AtspiRef &app : apps) {
        const QDBusMessage owner
            = m_bus.call(QDBusMessage::createMethodCall(
                             QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                             QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixProcessID"))
                             << app.service,
                         QDBus::Block, callTimeout);
        // An error reply may hold text here; that converts to 0, which matches no application's
        // pid.
        if (!owner.arguments().isEmpty() && owner.arguments().constFirst().toLongLong() == pid)
            return app;
    }
    return {};
}

// The root is kept even when it does not read as visible. For the rest, hidden decides whether
// objects that are not shown are taken in.
AtspiTree AtspiClient::read(const AtspiRef &root, bool hidden) const
{
    // Reads level by level with every question of a level in flight at once:
    // the application answers in order, and the wait is one round per level.
    struct Asked
    {
        AtspiNode node;
        QDBusPendingCall children, role, states, name, description, interfaces;
    };
    // Until the tree is put together, node.parent is a place in the level above and not in the
    // tree.
    struct Read
    {
        AtspiNode node;
        QList<AtspiRef> children;
    };
    const auto ask = [this](const AtspiRef &ref) {
        return m_bus.asyncCall(call(ref, accessibleInterface, QStringLiteral("GetChildren")), callTimeout);
    };
    QList<QList<Read>> levels;
    QList<std::pair<AtspiRef, int>> next{{root, -1}}; // the object and its parent's place on the level above
    QList<QList<int>> parentOf;
    while (!next.isEmpty()) {
        // This loop sends the six questions for each object of the level and waits for none, which
        // is what keeps the cost to about one round trip a level.
        QList<Asked> asked;
        for (const auto &[ref, parent] : std::as_const(next)) {
            Asked one{{},
                      ask(ref),
                      m_bus.asyncCall(call(ref, accessibleInterface, QStringLiteral("GetRoleName")), callTimeout),
                      m_bus.asyncCall(call(ref, accessibleInterface, QStringLiteral("GetState")), callTimeout),
                      m_bus.asyncCall(property(ref, accessibleInterface, QStringLiteral("Name")), callTimeout),
                      m_bus.asyncCall(property(ref, accessibleInterface, QStringLiteral("Description")), callTimeout),
                      m_bus.asyncCall(call(ref, accessibleInterface, QStringLiteral("GetInterfaces")), callTimeout)};
            one.node.ref = ref;
            one.node.parent = parent;
            asked.append(one);
        }
        QList<Read> level;
        QList<std::pair<AtspiRef, int>> below;
        for (Asked &one : asked) {
            // All six answers have to be in before they are read. The order of waiting is of no
            // matter, as the calls are already under way.
            for (QDBusPendingCall *pending :
                 {&one.children, &one.role, &one.states, &one.name, &one.description, &one.interfaces})
                pending->waitForFinished();
            AtspiNode node = one.node;
            node.role = stringOf(one.role.reply());
            node.states = statesOf(one.states.reply());
            node.name = stringOf(one.name.reply());
            node.description = stringOf(one.description.reply());
            const QDBusMessage interfaces = one.interfaces.reply();
            if (!interfaces.arguments().isEmpty()) {
                const QStringList names = interfaces.arguments().constFirst().toStringList();
                for (const QString &name : names)
                    node.interfaces.append(name.startsWith(prefix) ? name.mid(prefix.size()) : name);
            }
            // Hidden objects and their subtrees are not part of what shows.
            if (one.node.parent >= 0 && !node.has(AtspiState::Visible) && !hidden)
                continue;
            Read read{node, refsOf(one.children.reply())};
            // The size of the level is read before this node is appended, so it is the very place
            // the node is about to get. Appending first would tie the children to the wrong
            // parent. Skipped nodes never get this far, so their children are not asked for.
            for (const AtspiRef &child : std::as_const(read.children))
                below.append({child, int(level.size())});
            level.append(read);
        }
        levels.append(level);
        next = below;
    }
    // Depth first from the levels: each node's children in the bus's order.
    AtspiTree tree;
    // Turns the levels into one list by placing a node and then each of its children in full. With
    // A and B under the root, a1 and a2 under A and b1 under B, the order is root, A, a1, a2, B,
    // b1. The parent of b1 changes from place 1 in its level to place 4 in the tree. It is a
    // std::function so that it can call itself.
    const std::function<void(int, int, int)> place = [&](int depth, int index, int parent) {
        AtspiNode node = levels.at(depth).at(index).node;
        node.depth = depth;
        node.parent = parent;
        node.children.clear();
        // Taken before the append, so it is this node's own place, handed to its children as their
        // parent.
        const int at = int(tree.nodes.size());
        tree.nodes.append(node);
        if (parent >= 0)
            tree.nodes[parent].children.append(at);
        if (depth + 1 >= levels.size())
            return;
        const QList<Read> &deeper = levels.at(depth + 1);
        for (int i = 0; i < deeper.size(); ++i) {
            if (deeper.at(i).node.parent == index)
                place(depth + 1, i, at);
        }
    };
    if (!levels.isEmpty() && !levels.constFirst().isEmpty())
        place(0, 0, -1);
    return tree;
}

// An action's place in this list is the index doAction sends, so entries must not be dropped or
// sorted here, even ones without a name.
QStringList AtspiClient::actions(const AtspiRef &ref) const
{
    const QDBusMessage reply = m_bus.call(call(ref, prefix + QStringLiteral("Action"), QStringLiteral("GetActions")),
                                          QDBus::Block, callTimeout);
    QStringList names;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return names;
    const auto list = qdbus_cast<QList<AtspiAction>>(reply.arguments().constFirst());
    for (const AtspiAction &action : list)
        names.append(action.name);
    return names;
}

// The bus takes an index and not a name, so the list is asked for again each time and searched for
// an exact match. False means that the action is not offered, the call failed or the object
// refused.
bool AtspiClient::doAction(const AtspiRef &ref, const QString &action) const
{
    const int index = int(actions(ref).indexOf(action));
    if (index < 0)
        return false;
    const QDBusMessage reply = m_bus.call(
        call(ref, prefix + QStringLiteral("Action"), QStringLiteral("DoAction"), {index}), QDBus::Block, callTimeout);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().toBool();
}

// The range 0 to -1 asks for the text from its start to its end. An empty result can mean an empty
// text or a failed call.
QString AtspiClient::text(const AtspiRef &ref) const
{
    const QDBusMessage reply = m_bus.call(
        call(ref, prefix + QStringLiteral("Text"), QStringLiteral("GetText"), {0, -1}), QDBus::Block, callTimeout);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        ? reply.arguments().constFirst().toString()
        : QString();
}

// Gives an empty rectangle when the object does not answer, for instance because it has no
// Component interface. A11yAudit counts such a box as nowhere for a control and as no limit when
// it is a container's.
QRect AtspiClient::extents(const AtspiRef &ref) const
{
    // Coordinates on the screen (type 0).
    const QDBusMessage reply
        = m_bus.call(call(ref, prefix + QStringLiteral("Component"), QStringLiteral("GetExtents"), {uint(0)}),
                     QDBus::Block, callTimeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    // Must be const: on a const argument beginStructure opens a structure for reading, while the
    // non-const overload starts writing one.
    const QDBusArgument argument = reply.arguments().constFirst().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    argument.beginStructure();
    argument >> x >> y >> width >> height;
    argument.endStructure();
    return QRect(x, y, width, height);
}

// True only when the object itself answers that it took the focus.
bool AtspiClient::grabFocus(const AtspiRef &ref) const
{
    const QDBusMessage reply = m_bus.call(call(ref, prefix + QStringLiteral("Component"), QStringLiteral("GrabFocus")),
                                          QDBus::Block, callTimeout);
    return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()
        && reply.arguments().constFirst().toBool();
}

// Asks for the states as they are now, where a node in a tree keeps those from the time of
// reading. A failed call gives 0, the same as an object with no state set.
quint64 AtspiClient::states(const AtspiRef &ref) const
{
    return statesOf(m_bus.call(call(ref, accessibleInterface, QStringLiteral("GetState")), QDBus::Block, callTimeout));
}
