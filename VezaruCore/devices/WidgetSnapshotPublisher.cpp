/*
 * Saves a snapshot in one of two ways: publish compares it with the last one it wrote itself, held
 * in memory, while publishIfCurrent reads the stored file again and lets canReplace decide.
 * Without a folder both answer false, and the callbacks run only after a successful write.
 */
#include "devices/WidgetSnapshotPublisher.h"

WidgetSnapshotPublisher::WidgetSnapshotPublisher(QString folder) : m_folder(std::move(folder))
{ }

QString WidgetSnapshotPublisher::filePath() const
{
    return m_folder.isEmpty() ? QString() : WidgetSnapshot::fileURL(m_folder);
}

bool WidgetSnapshotPublisher::publish(const WidgetSnapshot &snapshot, bool force)
{
    bool changed = true;
    qint64 movedMs = 0;
    if (m_last) {
        WidgetSnapshot a = snapshot;
        WidgetSnapshot b = *m_last;
        // Both copies get the same asOf, so the comparison sees content only and time is judged
        // separately. With equal content and no force, asOf moving 299,999 ms writes nothing,
        // while 300,000 ms writes.
        a.asOf = b.asOf = WidgetSnapshot::distantPast();
        changed = !(a == b);
        movedMs = snapshot.asOf.toMSecsSinceEpoch() - m_last->asOf.toMSecsSinceEpoch();
    }
    if (!(changed || movedMs >= qint64(rewriteAfter * 1000) || force) || m_folder.isEmpty())
        return false;
    // Remembered only once written, so a failed write is tried again at the next publish.
    if (!writeOut(snapshot))
        return false;
    m_last = snapshot;
    return true;
}

bool WidgetSnapshotPublisher::publishIfCurrent(const WidgetSnapshot &snapshot, const QString &client,
                                               const std::optional<QString> &currentClient, const QDateTime &now)
{
    if (m_folder.isEmpty())
        return false;
    const auto stored = WidgetSnapshot::read(filePath());
    if (!WidgetSnapshot::canReplace(snapshot, client, currentClient, stored, now))
        return false;
    if (!snapshot.write(filePath()))
        return false;
    if (reloadTimelines)
        reloadTimelines();
    return true;
}

bool WidgetSnapshotPublisher::writeOut(const WidgetSnapshot &snapshot)
{
    if (!snapshot.write(filePath()))
        return false;
    if (reloadTimelines)
        reloadTimelines();
    if (onSnapshotWritten)
        onSnapshotWritten(snapshot);
    return true;
}
