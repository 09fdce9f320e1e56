#pragma once
#include "devices/WidgetSnapshot.h"

#include <functional>
#include <optional>

// Writes the widget snapshot into the application's data folder when it
// changed: content other than asOf differs, asOf moved 300 s or more since
// the last write, or the caller forces it. Without a folder nothing is written.
class WidgetSnapshotPublisher
{
public:
    static constexpr double rewriteAfter = 300;

    explicit WidgetSnapshotPublisher(QString folder = {});

    QString folder() const { return m_folder; }
    QString filePath() const;
    const std::optional<WidgetSnapshot> &lastSnapshot() const { return m_last; }

    // Returns whether it wrote; a failed write leaves lastSnapshot as it was.
    bool publish(const WidgetSnapshot &snapshot, bool force = false);
    // Writes only when WidgetSnapshot::canReplace accepts it against the stored file.
    bool publishIfCurrent(const WidgetSnapshot &snapshot, const QString &client,
                          const std::optional<QString> &currentClient, const QDateTime &now);

    // Called after each write with the snapshot just written.
    std::function<void(const WidgetSnapshot &)> onSnapshotWritten;
    // Asks out-of-process glances to re-read the file; there are none on
    // this platform, so it does nothing unless a host sets it.
    std::function<void()> reloadTimelines;

private:
    bool writeOut(const WidgetSnapshot &snapshot);

    QString m_folder;
    std::optional<WidgetSnapshot> m_last;
};
