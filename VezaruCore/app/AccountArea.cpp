/*
 * Gives the account page its texts, states and actions, nearly all of them read through from the
 * app model. Changes in the model and its stores come back as this object's own signals. When the
 * stores are replaced, retarget() moves the connections over, clears what belonged to the old ones
 * and raises m_generation. Device sign-outs and face changes run as coroutines that carry the
 * generation they started in and drop their answer when it no longer matches.
 */
#include "app/AccountArea.h"

#include "app/AppModel.h"
#include "base/Config.h"
#include "base/Spawn.h"
#include "groups/GroupsCopy.h"
#include "session/LiveAccountDeletion.h"

#include <QCoreApplication>
#include <QUrlQuery>

AccountArea::AccountArea(AppModel *model) : QObject(model), m_model(model), m_devices(new DevicesListModel(this))
{
    connect(model, &AppModel::storesChanged, this, &AccountArea::retarget);
    connect(model, &AppModel::sessionChanged, this, &AccountArea::sessionChanged);
    connect(model, &AppModel::homeAvailableChanged, this, &AccountArea::homeAvailableChanged);
    connect(model, &AppModel::isSigningOutChanged, this, &AccountArea::isSigningOutChanged);
    connect(model, &AppModel::textScaleChanged, this, &AccountArea::textScaleChanged);
    connect(model, &AppModel::updatePromptChanged, this, &AccountArea::updateChanged);
    // The three lock signals share one notification, so a listener rereads the lock state, its
    // availability and its name together.
    for (auto changed : {&AppModel::lockedChanged, &AppModel::lockAvailableChanged, &AppModel::lockNameChanged})
        connect(model, changed, this, &AccountArea::lockChanged);
    connect(model, &AppModel::lockedChanged, this, &AccountArea::lockMoved);
    // The stores may already exist by now, and storesChanged would not fire again for them.
    retarget();
}

// Points the area at the model's current stores and push coordinator, either of which may be
// absent. Runs once at construction and again whenever the stores change.
void AccountArea::retarget()
{
    // Without this, a store that outlives the switch would go on notifying, and repeated calls
    // would stack up duplicate connections.
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    // Makes the answers of requests still under way stale. Those coroutines return without tidying
    // up, which is why the busy and revoking states are reset here.
    ++m_generation;
    m_revoking.clear();
    m_revokingIds.clear();
    m_deviceNote.clear();
    m_facesBusy = false;
    m_facesProblem.clear();
    setSignOutProblem({});
    setTrustSummary({});
    if (DashStores *stores = m_model->stores()) {
        m_links << connect(stores->devices.get(), &ResourceStoreBase::valueChanged, this, &AccountArea::refreshDevices)
                << connect(stores->role.get(), &ResourceStoreBase::valueChanged, this, &AccountArea::roleChanged)
                << connect(stores->crew.get(), &ResourceStoreBase::valueChanged, this, &AccountArea::facesChanged);
    }
    if (PushCoordinator *push = m_model->push())
        m_links << connect(push, &PushCoordinator::statusChanged, this, &AccountArea::linksChanged);
    // Announced even when there are no stores, so that the page lets go of the old values.
    refreshDevices();
    Q_EMIT roleChanged();
    Q_EMIT facesChanged();
    Q_EMIT linksChanged();
}

void AccountArea::refreshDevices()
{
    const DevicesStore *store = m_model->devices();
    // Without a store the list model is given no value, the same as for a list that has not been
    // read yet.
    m_devices->update(store ? store->value() : std::nullopt, m_model->timeSource()->now());
    Q_EMIT devicesChanged();
}

bool AccountArea::signedIn() const
{
    return m_model->signedIn();
}

QString AccountArea::personName() const
{
    return m_model->session() ? m_model->session()->name : QString();
}

QString AccountArea::assistantName() const
{
    return m_model->session() ? m_model->session()->cosName : QString();
}

QString AccountArea::initial() const
{
    const QString name = personName();
    return name.isEmpty() ? QString() : name.left(1).toUpper();
}

QString AccountArea::identityName() const
{
    const QString name = personName();
    // Fills the heading when the session has no name; personName() itself stays empty, and so does
    // the initial.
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

// Builds the mail link from parts, so that QUrl and QUrlQuery encode the subject.
QUrl AccountArea::supportLink() const
{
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
    const UpdatePrompt &prompt = m_model->updatePrompt();
    switch (prompt.kind) {
    case UpdatePrompt::Kind::Available:
        return prompt.version.isEmpty() ? QString() : QStringLiteral("Version ") + prompt.version;
    case UpdatePrompt::Kind::Installing:
        return QStringLiteral("Vezaru will restart when it is ready.");
    default:
        return {};
    }
}

// Tells a device apart from this one when both bear the same name: if the current device is
// "Laptop", another "Laptop" becomes "the other Laptop". A name the current device does not share
// comes back unchanged.
QString AccountArea::deviceTitle(const QString &name) const
{
    for (const DeviceRow &row : m_devices->rows())
        if (row.device.current && row.device.name == name)
            return QStringLiteral("the other ") + name;
    return name;
}

bool AccountArea::homeAvailable() const
{
    return m_model->homeAvailable();
}

// Null both without stores and before the role has been read. The pointer reaches into the store's
// own value, so use it at once and do not keep it across a refresh or a wait.
static const RolePayload *rolePayloadOf(const AppModel &model)
{
    const DashStores *stores = model.stores();
    return stores && stores->role->value() ? &*stores->role->value() : nullptr;
}

bool AccountArea::roleLoaded() const
{
    return rolePayloadOf(*m_model);
}

// A role can be loaded and still not be set. The four getters below ask this first, which also
// guarantees that the payload they dereference is there.
bool AccountArea::hasRole() const
{
    const RolePayload *role = rolePayloadOf(*m_model);
    return role && role->isSet();
}

QString AccountArea::roleLabel() const
{
    return hasRole() ? rolePayloadOf(*m_model)->label : QString();
}

QString AccountArea::roleJob() const
{
    return hasRole() ? rolePayloadOf(*m_model)->job : QString();
}

QStringList AccountArea::roleMustNot() const
{
    return hasRole() ? rolePayloadOf(*m_model)->mustNot : QStringList();
}

QString AccountArea::roleBrief() const
{
    return hasRole() ? rolePayloadOf(*m_model)->briefLine() : QString();
}

bool AccountArea::devicesLoaded() const
{
    // A store may exist before its first answer, so its presence alone does not count as loaded.
    return m_model->devices() && m_model->devices()->hasValue();
}

bool AccountArea::isSigningOut() const
{
    return m_model->isSigningOut();
}

double AccountArea::textScale() const
{
    return m_model->textScale();
}

bool AccountArea::canGrowText() const
{
    return m_model->canGrowText();
}

bool AccountArea::canShrinkText() const
{
    return m_model->canShrinkText();
}

bool AccountArea::locked() const
{
    return m_model->locked();
}

bool AccountArea::lockAvailable() const
{
    return m_model->lockAvailable();
}

QString AccountArea::lockName() const
{
    return m_model->lockName();
}

bool AccountArea::celebrationsOn() const
{
    return m_model->celebrationsOn();
}

// The value is written straight to the model's defaults under the key the model declares; this
// object keeps no copy.
void AccountArea::setCelebrationsOn(bool on)
{
    if (on == celebrationsOn())
        return;
    m_model->defaults()->setValue(AppModel::celebrationsKey, on);
    Q_EMIT celebrationsOnChanged();
}

bool AccountArea::facesOn() const
{
    return m_model->facesOn();
}

void AccountArea::setSignOutProblem(const QString &problem)
{
    if (problem == m_signOutProblem)
        return;
    m_signOutProblem = problem;
    Q_EMIT signOutProblemChanged();
}

// Does nothing while the app is locked. An earlier problem is cleared before the new attempt
// starts, so the page does not show it during the wait.
void AccountArea::signOut(bool everywhere)
{
    if (m_model->locked())
        return;
    setSignOutProblem({});
    spawn(runSignOut(this, everywhere));
}

QCoro::Task<> AccountArea::runSignOut(Self self, bool everywhere)
{
    const std::optional<QString> said = co_await self->m_model->signOut(everywhere);
    // The area may have been destroyed during the wait, so nothing of it is touched before this
    // test.
    if (!self)
        co_return;
    // The model answers with text when there is something to say; no text clears the problem.
    self->setSignOutProblem(said.value_or(QString()));
    if (said && !said->isEmpty())
        Q_EMIT self->m_model->announce(*said);
}

// Starts the device, role and trust reads side by side, with no order among them. Trust is read
// through the model, so it is asked for even without stores.
void AccountArea::reload()
{
    if (DashStores *stores = m_model->stores()) {
        spawn(stores->devices->refresh());
        spawn(stores->role->refresh());
    }
    spawn(readTrust());
}

void AccountArea::showing(bool on)
{
    // Counts the pages on screen, so one closing while another stays open leaves the count above
    // zero. The floor keeps an unmatched "off" from making it negative, which would swallow a
    // later "on".
    m_showing = std::max(0, m_showing + (on ? 1 : -1));
    if (on)
        reload();
}

// A page built anew after the lock runs its reads as it comes; one that stayed
// on screen through the lock reads again when the lock opens.
void AccountArea::lockMoved()
{
    if (!m_model->locked() && m_showing > 0)
        reload();
}

// Starts signing out one listed device. Unknown ids, ids already being signed out and calls while
// locked are ignored; different devices may be in progress together.
void AccountArea::revokeDevice(const QString &deviceId)
{
    const int row = m_devices->indexOf(deviceId);
    if (row < 0 || m_revokingIds.contains(deviceId) || m_model->locked())
        return;
    m_revoking = deviceId;
    m_revokingIds << deviceId;
    m_deviceNote.clear();
    Q_EMIT devicesChanged();
    // The title is worked out now and handed over as text, because the row may be gone or moved by
    // the time the answer comes.
    spawn(runRevoke(this, m_generation, deviceId, deviceTitle(m_devices->rows()[row].device.name)));
}

void AccountArea::endRevoke(const QString &deviceId)
{
    m_revokingIds.removeAll(deviceId);
    // Falls back to the most recently started sign-out still running: with A and then B under way,
    // B ending leaves A shown.
    m_revoking = m_revokingIds.isEmpty() ? QString() : m_revokingIds.last();
    Q_EMIT devicesChanged();
}

// Asks the service to sign the device out, rereads the list on success and reports the outcome.
// Each path that still belongs to the current generation ends in endRevoke(), or the id would stay
// marked and block another try.
QCoro::Task<> AccountArea::runRevoke(Self self, int generation, QString deviceId, QString title)
{
    APIClient *api = self->m_model->api();
    if (!api || !self->m_model->session()) {
        // Nothing was signed out: say so rather than report success.
        self->m_deviceNote = revokeFailedText(title);
        self->endRevoke(deviceId);
        co_return;
    }
    JSONValue::Object body;
    body.insert(QStringLiteral("id"), JSONValue(deviceId));
    const auto reply = co_await api->postDash(QStringLiteral("device-revoke"), body);
    // After a change of stores retarget() has already emptied the revoking list, so a late answer
    // has nothing to undo and must not write its note over the new state.
    if (!self || self->m_generation != generation)
        co_return;
    if (reply) {
        // The row goes once the service no longer lists the device.
        if (DevicesStore *store = self->m_model->devices())
            co_await store->refresh(true); // again: another sign-out may be reading the list
        // The refresh is a second wait, so both conditions have to be tested again.
        if (!self || self->m_generation != generation)
            co_return;
        Q_EMIT self->m_model->announce(QStringLiteral("Signed out ") + title + u'.');
    } else {
        self->m_deviceNote = revokeFailedText(title);
    }
    // On success this follows the refresh, so the device stays marked as in progress until the
    // list has been read again.
    self->endRevoke(deviceId);
}

// Takes its arguments by value, so the coroutine keeps its own copies while it waits. Captures of
// a coroutine lambda would last only as long as the lambda object.
static QCoro::Task<> savePersonToken(PersonTokenStore store, QString token)
{
    co_await store.save(token);
}

static QCoro::Task<> finishDeletion(QPointer<AppModel> model)
{
    // The model may have gone before the deletion ends, in which case there is nothing left to
    // finish.
    if (model)
        model->finishAccountDeletion();
    co_return;
}

// Replaces any deletion model already there with a new one wired to the live service.
void AccountArea::beginDeletion()
{
    endDeletion();
    const PersonTokenStore tokens = m_model->personTokens();
    // The seat token is copied now, so the deletion keeps the one it started with even if the
    // session changes; the person token is instead loaded each time it is asked for.
    const std::optional<QString> seat
        = m_model->session() ? std::optional(m_model->session()->token) : std::optional<QString>();
    const QPointer<AppModel> model(m_model);
    m_deletion = new AccountDeletionModel(
        std::make_shared<LiveAccountDeletion>(m_model->personBaseURL()), [tokens] { return tokens.load(); },
        [seat] { return seat; }, [tokens](QString token) { return savePersonToken(tokens, std::move(token)); },
        [model] { return finishDeletion(model); }, this);
    Q_EMIT deletionChanged();
}

void AccountArea::endDeletion()
{
    if (!m_deletion)
        return;
    // Deletion waits for the event loop, so a call made from within one of the model's own signals
    // does not destroy it in mid-emission. The pointer is cleared before listeners are told.
    m_deletion->deleteLater();
    m_deletion = nullptr;
    Q_EMIT deletionChanged();
}

void AccountArea::askForOneJob()
{
    const RolePayload *role = rolePayloadOf(*m_model);
    // Without a loaded role, a default payload supplies the wording of the request.
    m_model->talk(role ? role->oneJobRequest() : RolePayload().oneJobRequest());
}

void AccountArea::setFaces(bool on)
{
    // The last write's note stays until this one answers.
    m_facesBusy = true;
    Q_EMIT facesChanged();
    // The generation is taken at the start, so an answer that arrives after the stores changed is
    // dropped.
    spawn(runFaces(this, m_generation, on));
}

QCoro::Task<> AccountArea::runFaces(Self self, int generation, bool on)
{
    const std::optional<QString> said = co_await self->m_model->setHelperFaces(on);
    if (!self || self->m_generation != generation)
        co_return;
    self->m_facesBusy = false;
    // No text means the change went through, which also clears the note of an earlier failure.
    self->m_facesProblem = said.value_or(QString());
    Q_EMIT self->facesChanged();
}

void AccountArea::biggerText()
{
    m_model->biggerText();
}

void AccountArea::smallerText()
{
    m_model->smallerText();
}

void AccountArea::actualTextSize()
{
    m_model->actualTextSize();
}
