#pragma once
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QList>
#include <QMetaType>
#include <QRect>
#include <QString>
#include <QStringList>

// One object on the accessibility bus: its application's bus name and its path.
struct AtspiRef
{
    QString service;
    QDBusObjectPath path;

    bool isNull() const { return service.isEmpty() || path.path().isEmpty(); }
    bool operator==(const AtspiRef &other) const { return service == other.service && path == other.path; }
};
Q_DECLARE_METATYPE(AtspiRef)

class QDBusArgument;
QDBusArgument &operator<<(QDBusArgument &argument, const AtspiRef &ref);
const QDBusArgument &operator>>(const QDBusArgument &argument, AtspiRef &ref);

// The states a screen reader reads off a control, by their bit in the state set.
enum class AtspiState : int {
    Active = 1,
    Checked = 4,
    Editable = 7,
    Enabled = 8,
    Expanded = 10,
    Focusable = 11,
    Focused = 12,
    Modal = 16,
    Pressed = 20,
    Selected = 23,
    Sensitive = 24,
    Showing = 25,
    Visible = 30,
    Checkable = 41,
};

// What a screen reader knows of one control when it reads the tree.
struct AtspiNode
{
    AtspiRef ref;
    QString name;
    QString description;
    QString role; // as the bus spells it: "push button", "text", "dialog"
    quint64 states = 0;
    QStringList interfaces; // without the "org.a11y.atspi." prefix
    int parent = -1;
    QList<int> children;
    int depth = 0;

    bool has(AtspiState state) const { return states & (quint64(1) << int(state)); }
    bool offers(const QString &interface) const { return interfaces.contains(interface); }
    // "push button “Approve”", for messages.
    QString label() const;
};

// The shown part of one application's tree as read at one moment. Nodes are
// in reading order (depth first, children in the order the bus gives them).
class AtspiTree
{
public:
    QList<AtspiNode> nodes;

    bool isEmpty() const { return nodes.isEmpty(); }
    // Indexes of the nodes under `under` (the whole tree for -1), itself excluded.
    QList<int> below(int under = -1) const;
    // The first node with this name (and role, when one is given) under `under`; -1 when none.
    int find(const QString &name, const QString &role = {}, int under = -1) const;
    QList<int> findAll(const QString &name, const QString &role = {}, int under = -1) const;
    // The first node whose name holds `words`.
    int findContaining(const QString &words, const QString &role = {}, int under = -1) const;
    // The control with the keyboard focus (the innermost focused node); -1 when none.
    int focused() const;
    bool isBelow(int node, int ancestor) const;
    // The shown tree as indented lines, for a failure's message.
    QString outline(int under = -1, int maxLines = 400) const;
    // Every name under `under`, joined: what a screen reader would read out.
    QString spoken(int under = -1) const;
};

// A client of the accessibility bus over QtDBus, as a screen reader is one:
// it finds an application by its process, reads its tree and calls the
// actions, text and component interfaces of its objects.
class AtspiClient
{
public:
    AtspiClient();
    ~AtspiClient();

    // Asks the session bus for the accessibility bus's address and connects to it.
    bool connect(const QDBusConnection &session, QString *error);
    bool isConnected() const { return m_bus.isConnected(); }

    // The application registered by process `pid`; null while it has not registered.
    AtspiRef application(qint64 pid) const;
    // The shown tree under `root`: objects whose state lacks "visible" are
    // left out with everything below them, unless `hidden` asks for them too
    // (this toolkit marks what is scrolled out of view as not visible).
    AtspiTree read(const AtspiRef &root, bool hidden = false) const;

    QStringList actions(const AtspiRef &ref) const;
    // Runs the named action; false when the object has none of that name or refused.
    bool doAction(const AtspiRef &ref, const QString &action) const;
    QString text(const AtspiRef &ref) const;
    // Position and size on the screen; an empty rectangle when the object has none.
    QRect extents(const AtspiRef &ref) const;
    bool grabFocus(const AtspiRef &ref) const;
    quint64 states(const AtspiRef &ref) const;

private:
    QDBusConnection m_bus;
};
