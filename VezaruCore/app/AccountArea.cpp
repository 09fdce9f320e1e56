#include "app/AccountArea.h"

#include "app/AppModel.h"
#include "base/Spawn.h"
#include "session/LiveAccountDeletion.h"

AccountArea::AccountArea(AppModel *model) : QObject(model), m_model(model), m_devices(new DevicesListModel(this))
{
    connect(model, &AppModel::storesChanged, this, &AccountArea::retarget);
    connect(model, &AppModel::sessionChanged, this, &AccountArea::sessionChanged);
    connect(model, &AppModel::homeAvailableChanged, this, &AccountArea::homeAvailableChanged);
    connect(model, &AppModel::isSigningOutChanged, this, &AccountArea::isSigningOutChanged);
    connect(model, &AppModel::textScaleChanged, this, &AccountArea::textScaleChanged);
    for (auto changed : {&AppModel::lockedChanged, &AppModel::lockAvailableChanged, &AppModel::lockNameChanged})
        connect(model, changed, this, &AccountArea::lockChanged);
    retarget();
}

void AccountArea::retarget()
{
    for (const auto &link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    ++m_generation;
    m_revoking.clear();
    m_deviceNote.clear();
    m_facesBusy = false;
    m_facesProblem.clear();
    setSignOutProblem({});
    if (DashStores *stores = m_model->stores()) {
        m_links << connect(stores->devices.get(), &ResourceStoreBase::valueChanged, this, &AccountArea::refreshDevices)
                << connect(stores->role.get(), &ResourceStoreBase::valueChanged, this, &AccountArea::roleChanged)
                << connect(stores->crew.get(), &ResourceStoreBase::valueChanged, this, &AccountArea::facesChanged);
    }
    refreshDevices();
    Q_EMIT roleChanged();
    Q_EMIT facesChanged();
}

void AccountArea::refreshDevices()
{
    const DevicesStore *store = m_model->devices();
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

bool AccountArea::homeAvailable() const
{
    return m_model->homeAvailable();
}

static const RolePayload *rolePayloadOf(const AppModel &model)
{
    const DashStores *stores = model.stores();
    return stores && stores->role->value() ? &*stores->role->value() : nullptr;
}

bool AccountArea::roleLoaded() const
{
    return rolePayloadOf(*m_model);
}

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

void AccountArea::signOut(bool everywhere)
{
    setSignOutProblem({});
    spawn(runSignOut(this, everywhere));
}

QCoro::Task<> AccountArea::runSignOut(Self self, bool everywhere)
{
    const std::optional<QString> said = co_await self->m_model->signOut(everywhere);
    if (self)
        self->setSignOutProblem(said.value_or(QString()));
}

void AccountArea::reload()
{
    if (DashStores *stores = m_model->stores()) {
        spawn(stores->devices->refresh());
        spawn(stores->role->refresh());
    }
}

void AccountArea::revokeDevice(const QString &deviceId)
{
    const int row = m_devices->indexOf(deviceId);
    if (row < 0 || !m_revoking.isEmpty())
        return;
    m_revoking = deviceId;
    m_deviceNote.clear();
    Q_EMIT devicesChanged();
    spawn(runRevoke(this, m_generation, deviceId, m_devices->rows()[row].device.name));
}

QCoro::Task<> AccountArea::runRevoke(Self self, int generation, QString deviceId, QString name)
{
    APIClient *api = self->m_model->api();
    if (!api) {
        self->m_revoking.clear();
        Q_EMIT self->devicesChanged();
        co_return;
    }
    JSONValue::Object body;
    body.insert(QStringLiteral("id"), JSONValue(deviceId));
    const auto reply = co_await api->postDash(QStringLiteral("device-revoke"), body);
    if (!self || self->m_generation != generation)
        co_return;
    if (reply) {
        // The row goes once the service no longer lists the device.
        if (DevicesStore *store = self->m_model->devices())
            co_await store->refresh();
        if (!self || self->m_generation != generation)
            co_return;
    } else {
        self->m_deviceNote = revokeFailedText(name);
    }
    self->m_revoking.clear();
    Q_EMIT self->devicesChanged();
}

static QCoro::Task<> savePersonToken(PersonTokenStore store, QString token)
{
    co_await store.save(token);
}

static QCoro::Task<> finishDeletion(QPointer<AppModel> model)
{
    if (model)
        model->finishAccountDeletion();
    co_return;
}

void AccountArea::beginDeletion()
{
    endDeletion();
    const PersonTokenStore tokens = m_model->personTokens();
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
    m_deletion->deleteLater();
    m_deletion = nullptr;
    Q_EMIT deletionChanged();
}

void AccountArea::askForOneJob()
{
    const RolePayload *role = rolePayloadOf(*m_model);
    m_model->talk(role ? role->oneJobRequest() : RolePayload().oneJobRequest());
}

void AccountArea::setFaces(bool on)
{
    m_facesBusy = true;
    m_facesProblem.clear();
    Q_EMIT facesChanged();
    spawn(runFaces(this, m_generation, on));
}

QCoro::Task<> AccountArea::runFaces(Self self, int generation, bool on)
{
    const std::optional<QString> said = co_await self->m_model->setHelperFaces(on);
    if (!self || self->m_generation != generation)
        co_return;
    self->m_facesBusy = false;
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
