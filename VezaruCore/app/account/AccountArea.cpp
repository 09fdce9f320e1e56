/*
 * Backs the account page with two sources: the session's stores, and the window frame handed in
 * through setFrame(). Most getters work out their answer from these on demand, and signals tell
 * the page when to read again. Signing out, revoking a device and switching faces run as static
 * coroutines that hold a guarded pointer and check it after each wait, since the area can be gone
 * by then. dropSession() raises a generation number, and the revoke and faces writes compare it so
 * that an answer from an earlier session is discarded.
 */
#include "app/account/AccountArea.h"

#include "app/common/DashStores.h"
#include "app/goals/GoalsArea.h"
#include "base/Clock.h"
#include "base/Config.h"
#include "base/Spawn.h"
#include "groups/GroupsCopy.h"
#include "session/LiveAccountDeletion.h"

#include <QCoreApplication>
#include <QSettings>
#include <QUrlQuery>

#include <utility>

// The devices model is a child of the area and goes with it. The goals area and the defaults are
// kept as plain pointers and not owned, so they have to outlive the area.
AccountArea::AccountArea(GoalsArea *goals, QSettings *defaults, PersonTokenStore tokens, QUrl personBase, Ways ways,
                         QObject *parent)
    : QObject(parent),
      m_goals(goals),
      m_defaults(defaults),
      m_personTokens(std::move(tokens)),
      m_personBase(std::move(personBase)),
      m_devices(new DevicesListModel(this)),
      m_ways(std::move(ways))
{
}

void AccountArea::beginSession(SessionBundle session)
{
    // Clears first, so that no link, busy mark or note of the earlier session is carried into the
    // new one.
    clearSession();
    m_session = std::move(session);
    // The connections are kept so that dropSession() can cut them; the area outlives a session and
    // must not go on following the stores of an old one.
    m_links << connect(m_session->devices, &ResourceStoreBase::valueChanged, this, &AccountArea::refreshDevices)
            << connect(m_session->role, &ResourceStoreBase::valueChanged, this, &AccountArea::roleChanged)
            << connect(m_session->home, &ResourceStoreBase::valueChanged, this, &AccountArea::facesChanged);
    // Each new list goes to the push coordinator.
    const Self self(this);
    // This callback is not among the links that dropSession() cuts, so it captures a guarded
    // pointer instead of a bare this.
    m_session->devices->setOnChange([self](const DevicesPayload &) {
        if (self)
            self->syncPushRegistration();
    });
    // The store may have had its list before the connection was made, so the model is filled now
    // and not at the next change.
    refreshDevices();
    Q_EMIT sessionChanged();
    Q_EMIT roleChanged();
    Q_EMIT facesChanged();
    Q_EMIT linksChanged();
}

void AccountArea::endSession()
{
    // With no session there is nothing to end, and a second call raises neither the signals nor
    // the generation again.
    if (!m_session)
        return;
    clearSession();
    refreshDevices();
    Q_EMIT sessionChanged();
    Q_EMIT roleChanged();
    Q_EMIT facesChanged();
    Q_EMIT linksChanged();
}

void AccountArea::dropSession()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_session.reset();
    // A revoke started under generation 3 finds 4 after its wait and stops without touching the
    // new session's state.
    ++m_generation;
}

void AccountArea::clearSession()
{
    dropSession();
    // Revokes and faces writes of the old session stop at their generation check without tidying
    // up, so their busy marks are taken down here. The devices and faces signals are left to the
    // callers, which send them once the new state is in place.
    m_revoking.clear();
    m_revokingIds.clear();
    m_deviceNote.clear();
    m_facesBusy = false;
    m_facesProblem.clear();
    setSignOutProblem({});
    setTrustSummary({});
}

void AccountArea::setFrame(const Frame &frame)
{
    // The new frame is stored before the first signal goes out, so a slot that reads a property
    // gets the new value; the old frame serves only for the comparisons.
    const Frame was = std::exchange(m_frame, frame);
    if (was.signingOut != frame.signingOut)
        Q_EMIT isSigningOutChanged();
    if (was.homeAvailable != frame.homeAvailable)
        Q_EMIT homeAvailableChanged();
    if (was.textScale != frame.textScale || was.canGrowText != frame.canGrowText
        || was.canShrinkText != frame.canShrinkText)
        Q_EMIT textScaleChanged();
    if (was.update != frame.update)
        Q_EMIT updateChanged();
    if (was.locked != frame.locked || was.lockAvailable != frame.lockAvailable || was.lockName != frame.lockName)
        Q_EMIT lockChanged();
    if (was.locked != frame.locked)
        lockMoved();
}

void AccountArea::refreshDevices()
{
    const DevicesStore *store = m_session ? m_session->devices : nullptr;
    // Without a session the model gets no value and a null time, which empties the list.
    m_devices->update(store ? store->value() : std::nullopt, m_session ? m_session->time->now() : QDateTime());
    Q_EMIT devicesChanged();
}

bool AccountArea::signedIn() const
{
    return m_session.has_value();
}

QString AccountArea::personName() const
{
    return m_session ? m_ways.personName() : QString();
}

QString AccountArea::assistantName() const
{
    return m_session ? m_ways.assistantName() : QString();
}

QString AccountArea::initial() const
{
    const QString name = personName();
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

QString AccountArea::identityName() const
{
    const QString name = personName();
    return name.isEmpty() ? QStringLiteral("Signed in") : name;
}

QString AccountArea::identityLine() const
{
    const QString cos = assistantName();
    return cos.isEmpty() ? QStringLiteral("Signed in to your Zurur iv Adoze.")
                         : cos + QStringLiteral(" is your Zurur iv Adoze.");
}

QString AccountArea::learnedTitle() const
{
    const QString cos = assistantName();
    return cos.isEmpty() ? QStringLiteral("What your Zurur iv Adoze has learned")
                         : QStringLiteral("What ") + cos + QStringLiteral(" has learned");
}

QString AccountArea::lockNote() const
{
    return lockAvailable()
        ? QStringLiteral("Vezaru asks for your password when it opens, when you open its window again, and after "
                         "this computer sleeps or locks.")
        : QStringLiteral("Vezaru opens without asking here, because your password cannot be checked on this "
                         "computer. Anyone who can use this computer while it is unlocked can open it.");
}

QString AccountArea::versionLine() const
{
    const QString version = QCoreApplication::applicationVersion();
    return QStringLiteral("Vezaru Zurur iv Adoze, version ") + (version.isEmpty() ? QStringLiteral("1.0") : version);
}

QString AccountArea::supportAddress() const
{
    return GroupsCopy::supportAddress();
}

QString AccountArea::setUpLine() const
{
    return QStringLiteral("Set up for you by ") + QString::fromUtf8(Config::setUpBy);
}

QUrl AccountArea::supportLink() const
{
    // Built from parts so that QUrl does the escaping of spaces in the subject; the result has the
    // form mailto:address?subject=text.
    QUrl link;
    link.setScheme(QStringLiteral("mailto"));
    link.setPath(GroupsCopy::supportAddress());
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"), GroupsCopy::contactSubject);
    link.setQuery(query);
    return link;
}

QString AccountArea::updateDetail() const
{
    const UpdatePrompt &prompt = m_frame.update;
    switch (prompt.kind) {
    case UpdatePrompt::Kind::Available:
        // An offer without a version gives an empty line, not the bare word "Version".
        return prompt.version.isEmpty() ? QString() : QStringLiteral("Version ") + prompt.version;
    case UpdatePrompt::Kind::Installing:
        return QStringLiteral("Vezaru will restart when it is ready.");
    default:
        return {};
    }
}

QString AccountArea::deviceTitle(const QString &name) const
{
    // Only this device's own row is compared. Two other devices that share a name with each other
    // both keep the plain name.
    for (const DeviceRow &row : m_devices->rows())
        if (row.device.current && row.device.name == name)
            return QStringLiteral("the other ") + name;
    return name;
}

bool AccountArea::homeAvailable() const
{
    return m_frame.homeAvailable;
}

const RolePayload *AccountArea::role() const
{
    // The pointer leads into the store's own value and holds only until that changes, so use it at
    // once and do not keep it across a wait.
    return m_session && m_session->role->value() ? &*m_session->role->value() : nullptr;
}

bool AccountArea::roleLoaded() const
{
    return role();
}

bool AccountArea::hasRole() const
{
    // Loaded and set are separate answers: the payload can be in and still say that no job is set.
    const RolePayload *payload = role();
    return payload && payload->isSet();
}

QString AccountArea::roleLabel() const
{
    return hasRole() ? role()->label : QString();
}

QString AccountArea::roleJob() const
{
    return hasRole() ? role()->job : QString();
}

QStringList AccountArea::roleMustNot() const
{
    return hasRole() ? role()->mustNot : QStringList();
}

QString AccountArea::roleBrief() const
{
    return hasRole() ? role()->briefLine() : QString();
}

bool AccountArea::devicesLoaded() const
{
    return m_session && m_session->devices->hasValue();
}

bool AccountArea::isSigningOut() const
{
    return m_frame.signingOut;
}

double AccountArea::textScale() const
{
    return m_frame.textScale;
}

bool AccountArea::canGrowText() const
{
    return m_frame.canGrowText;
}

bool AccountArea::canShrinkText() const
{
    return m_frame.canShrinkText;
}

bool AccountArea::atActualTextSize() const
{
    // A scale that returns to 1.0 through floating-point steps can be off in its last digits,
    // which an exact comparison would miss.
    return qFuzzyCompare(m_frame.textScale, 1.0);
}

QString AccountArea::textSizeLine() const
{
    // Rounded, not cut off: 1.15 * 100 comes out just under 115 in a double, and cutting it would
    // show 114%.
    return atActualTextSize() ? QStringLiteral("Actual size") : QString::number(qRound(m_frame.textScale * 100)) + u'%';
}

bool AccountArea::locked() const
{
    return m_frame.locked;
}

bool AccountArea::lockAvailable() const
{
    return m_frame.lockAvailable;
}

QString AccountArea::lockName() const
{
    return m_frame.lockName;
}

bool AccountArea::celebrationsOn() const
{
    return CelebrationsSwitch::on(m_defaults);
}

void AccountArea::setCelebrationsOn(bool on)
{
    if (on == celebrationsOn())
        return;
    CelebrationsSwitch::set(m_defaults, on);
    Q_EMIT celebrationsOnChanged();
}

bool AccountArea::facesOn() const
{
    const HomeStore *store = m_session ? m_session->homeIfOffered() : nullptr;
    // Faces count as on until the home payload is in, and also when the session offers no home
    // store.
    if (!store || !store->value())
        return true;
    return store->value()->viewer.facesOn;
}

void AccountArea::setSignOutProblem(const QString &problem)
{
    if (problem == m_signOutProblem)
        return;
    m_signOutProblem = problem;
    Q_EMIT signOutProblemChanged();
}

void AccountArea::signOut(bool everywhere)
{
    if (locked())
        return;
    setSignOutProblem({});
    spawn(runSignOut(this, everywhere));
}

QCoro::Task<> AccountArea::runSignOut(Self self, bool everywhere)
{
    // Without a session there is nothing to sign out and nothing to say.
    if (!self->m_session) {
        self->setSignOutProblem({});
        co_return;
    }
    // Copied before the wait, so that the announcement need not go through self after
    // setSignOutProblem(), whose signal may run other code.
    const Way<void(const QString &)> announce = self->m_ways.announce;
    const std::optional<QString> said = co_await self->m_ways.signOut(everywhere);
    // The generation is not compared here, because signing out can itself end the session and its
    // answer still has to be reported.
    if (!self)
        co_return;
    // No answer and an empty one both leave the problem empty, and neither is announced.
    self->setSignOutProblem(said.value_or(QString()));
    if (said && !said->isEmpty())
        announce(*said);
}

void AccountArea::reload()
{
    if (m_session) {
        spawn(m_session->devices->refresh());
        spawn(m_session->role->refresh());
    }
    spawn(readTrust());
}

void AccountArea::showing(bool on)
{
    // A count and not a flag, because a new page can arrive before the old one leaves: 1, 2, then
    // 1 again. The floor at 0 keeps an unmatched false from cancelling the next true.
    m_showing = std::max(0, m_showing + (on ? 1 : -1));
    if (on)
        reload();
}

// A page built anew after the lock runs its reads as it comes; one that stayed
// on screen through the lock reads again when the lock opens.
void AccountArea::lockMoved()
{
    if (!locked() && m_showing > 0)
        reload();
}

void AccountArea::revokeDevice(const QString &deviceId)
{
    const int row = m_devices->indexOf(deviceId);
    // An id that is not in the list, a sign-out already under way for it, or a locked window makes
    // the call do nothing.
    if (row < 0 || m_revokingIds.contains(deviceId) || locked())
        return;
    m_revoking = deviceId;
    m_revokingIds << deviceId;
    m_deviceNote.clear();
    Q_EMIT devicesChanged();
    // The title is worked out now, while the row is sure to be there; the list may have changed by
    // the time the answer comes.
    spawn(runRevoke(this, m_generation, deviceId, deviceTitle(m_devices->rows()[row].device.name)));
}

void AccountArea::endRevoke(const QString &deviceId)
{
    m_revokingIds.removeAll(deviceId);
    // Falls back to the latest sign-out still running: with A and then B started, B ending gives
    // A, and the last one ending gives an empty id.
    m_revoking = m_revokingIds.isEmpty() ? QString() : m_revokingIds.last();
    Q_EMIT devicesChanged();
}

// The id and title are taken by value, since the coroutine goes on after revokeDevice() has
// returned and references could dangle.
QCoro::Task<> AccountArea::runRevoke(Self self, int generation, QString deviceId, QString title)
{
    if (!self->m_session) {
        // Nothing was signed out: say so rather than report success.
        self->m_deviceNote = revokeFailedText(title);
        self->endRevoke(deviceId);
        co_return;
    }
    JSONValue::Object body;
    body.insert(QStringLiteral("id"), JSONValue(deviceId));
    const auto reply = co_await self->m_session->api->postDash(QStringLiteral("device-revoke"), body);
    // A changed generation means clearSession() has already emptied the revoking lists, so
    // endRevoke() is not called for them.
    if (!self || self->m_generation != generation)
        co_return;
    if (reply) {
        // The row goes once the service no longer lists the device.
        co_await self->m_session->devices->refresh(true); // again: another sign-out may be reading the list
        if (!self || self->m_generation != generation)
            co_return;
        self->m_ways.announce(QStringLiteral("Signed out ") + title + u'.');
    } else {
        self->m_deviceNote = revokeFailedText(title);
    }
    // Comes last, so the id stays in revokingIds while the list is read again, and the note is
    // already set when devicesChanged goes out for both.
    self->endRevoke(deviceId);
}

// A function with parameters by value, so the store and the token live in the coroutine's own
// frame until the save is done. The captures of a coroutine lambda would last only as long as the
// lambda.
static QCoro::Task<> savePersonToken(PersonTokenStore store, QString token)
{
    co_await store.save(token);
}

// Gives the signal the shape of a task, as the deletion model's callbacks need; nothing is sent
// when the area is already gone.
static QCoro::Task<> finishDeletion(QPointer<AccountArea> area)
{
    if (area)
        Q_EMIT area->accountDeleted();
    co_return;
}

void AccountArea::beginDeletion()
{
    endDeletion();
    const PersonTokenStore tokens = m_personTokens;
    // The token is read once, here, so the flow keeps the one from the session it began under even
    // if that session ends meanwhile. Without a session there is none.
    const std::optional<QString> seat = m_session ? std::optional(m_ways.sessionToken()) : std::optional<QString>();
    const QPointer<AccountArea> area(this);
    m_deletion = new AccountDeletionModel(
        std::make_shared<LiveAccountDeletion>(m_personBase), [tokens] { return tokens.load(); },
        [seat] { return seat; }, [tokens](QString token) { return savePersonToken(tokens, std::move(token)); },
        [area] { return finishDeletion(area); }, this);
    Q_EMIT deletionChanged();
}

void AccountArea::endDeletion()
{
    if (!m_deletion)
        return;
    // Deleted later, because the call may come from a handler the model itself is still running.
    // The guarded pointer would clear only at the real deletion, so it is emptied by hand before
    // the signal.
    m_deletion->deleteLater();
    m_deletion = nullptr;
    Q_EMIT deletionChanged();
}

void AccountArea::askForOneJob()
{
    // The one job shows only with a session's answer in.
    if (!m_session)
        return;
    const RolePayload *payload = role();
    // Until the job is loaded, an empty payload supplies the wording of the request.
    m_ways.talk(payload ? payload->oneJobRequest() : RolePayload().oneJobRequest());
}

void AccountArea::setFaces(bool on)
{
    // The last write's note stays until this one answers.
    m_facesBusy = true;
    Q_EMIT facesChanged();
    spawn(runFaces(this, m_generation, on));
}

QCoro::Task<> AccountArea::runFaces(Self self, int generation, bool on)
{
    if (!self->m_session) {
        // setFaces() has already raised the busy mark, so it has to come down on this path too.
        self->m_facesBusy = false;
        Q_EMIT self->facesChanged();
        co_return;
    }
    const std::optional<QString> said = co_await self->m_goals->setHelperFaces(on);
    if (!self || self->m_generation != generation)
        co_return;
    self->m_facesBusy = false;
    // An answer without a text clears the note left by an earlier write.
    self->m_facesProblem = said.value_or(QString());
    Q_EMIT self->facesChanged();
}

// The three text size calls only ask for a step; textScale() moves when the root hands in a new
// frame.
void AccountArea::biggerText()
{
    Q_EMIT textSizeWanted(1);
}

void AccountArea::smallerText()
{
    Q_EMIT textSizeWanted(-1);
}

void AccountArea::actualTextSize()
{
    Q_EMIT textSizeWanted(0);
}
