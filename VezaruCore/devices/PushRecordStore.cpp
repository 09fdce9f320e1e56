/*
 * Loads and saves the last accepted push registration, either as encoded bytes under one QSettings
 * key or as a value in memory guarded by a mutex.
 */
#include "devices/PushRecordStore.h"

#include <QSettings>

DefaultsPushRecordStore::DefaultsPushRecordStore(QSettings *defaults, QString key)
    : m_defaults(defaults), m_key(std::move(key))
{ }

std::optional<PushSentRecord> DefaultsPushRecordStore::load()
{
    const QVariant stored = m_defaults->value(m_key);
    if (!stored.isValid())
        return std::nullopt;
    return PushSentRecord::decode(stored.toByteArray());
}

// No record and a record that encodes to nothing both remove the key, so load() then finds an
// invalid QVariant and answers none.
void DefaultsPushRecordStore::save(const std::optional<PushSentRecord> &record)
{
    const QByteArray data = record ? record->encoded() : QByteArray();
    if (data.isEmpty())
        m_defaults->remove(m_key);
    else
        m_defaults->setValue(m_key, data);
}

MemoryPushRecordStore::MemoryPushRecordStore(std::optional<PushSentRecord> record) : m_record(std::move(record))
{ }

std::optional<PushSentRecord> MemoryPushRecordStore::load()
{
    QMutexLocker locker(&m_lock);
    return m_record;
}

void MemoryPushRecordStore::save(const std::optional<PushSentRecord> &record)
{
    QMutexLocker locker(&m_lock);
    m_record = record;
}
