/*
 * Joins the model and the update driver through connections made once, in the constructor:
 * requests go from the model to the driver, and reports come back as events for the update prompt.
 * The bridge owns neither side.
 */
#include "UpdateDriver.h"

#include "app/root/AppModel.h"

UpdateBridge::UpdateBridge(AppModel *model, UpdateDriver *driver, QObject *parent)
    : QObject(parent), m_model(model), m_driver(driver)
{
    // With either side null nothing is connected, and the bridge stays idle.
    if (!m_model || !m_driver)
        return;
    connect(m_model, &AppModel::appUpdateCheckRequested, driver, &UpdateDriver::checkInBackground);
    connect(m_model, &AppModel::updateInstallRequested, driver, &UpdateDriver::checkByPerson);
    // Reports arrive from the driver; the model changes on a later turn of the loop.
    connect(
        driver, &UpdateDriver::updateFound, this,
        [this](const QString &version, bool byPerson, bool showsItself) {
            // The model may be gone when this queued call runs. A find with byPerson or
            // showsItself true leaves the prompt as it was.
            if (m_model && !byPerson && !showsItself)
                m_model->apply(UpdatePrompt::Event::found(version));
        },
        Qt::QueuedConnection);
    connect(
        driver, &UpdateDriver::gotAttention, this,
        [this] {
            if (m_model)
                m_model->apply(UpdatePrompt::Event::of(UpdatePrompt::Event::Kind::Dismiss));
        },
        Qt::QueuedConnection);
    connect(
        driver, &UpdateDriver::sessionWillFinish, this,
        [this] {
            if (m_model)
                m_model->apply(UpdatePrompt::Event::of(UpdatePrompt::Event::Kind::Failed));
        },
        Qt::QueuedConnection);
}
