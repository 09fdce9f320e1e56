#pragma once
#include "devices/Push.h"

#include <QMutex>

#include <optional>

class QSettings;

// Where the last accepted push registration is kept.
class PushRecordStore
{
public:
    virtual ~PushRecordStore() = default;
    virtual std::optional<PushSentRecord> load() = 0;
    // None removes what is stored.
    virtual void save(const std::optional<PushSentRecord> &record) = 0;
};

// Keeps the record's JSON under one settings key. A value that does not
// read is treated as no record (and left in place until the next save).
class DefaultsPushRecordStore final : public PushRecordStore
{
public:
    DefaultsPushRecordStore(QSettings *defaults, QString key);
    std::optional<PushSentRecord> load() override;
    void save(const std::optional<PushSentRecord> &record) override;

private:
    QSettings *const m_defaults;
    const QString m_key;
};

// In memory; safe to use from any thread.
class MemoryPushRecordStore final : public PushRecordStore
{
public:
    explicit MemoryPushRecordStore(std::optional<PushSentRecord> record = std::nullopt);
    std::optional<PushSentRecord> load() override;
    void save(const std::optional<PushSentRecord> &record) override;

private:
    QMutex m_lock;
    std::optional<PushSentRecord> m_record;
};
