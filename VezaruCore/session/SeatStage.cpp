/*
 * Picks the line for a waiting screen, from the reply or from a fixed list.
 */
#include "session/SeatStage.h"

#include <algorithm>

namespace SeatStage {

const QStringList &lines()
{
    static const QStringList all{
        QStringLiteral("Finding a quiet desk for your Zurur iv Adoze"),
        QStringLiteral("Unpacking a fresh notebook"),
        QStringLiteral("Learning where things go"),
        QStringLiteral("Putting the kettle on"),
        QStringLiteral("Tidying up the details"),
    };
    return all;
}

QString line(const std::optional<SeatStatusReply> &reply, int tick)
{
    if (reply && !reply->stage.isEmpty())
        return reply->stage;
    // Ticks 0 and 1 give the first line, 9 the fifth, and 10 the first again. A negative tick
    // counts as 0, which keeps the index in range.
    return lines().at((std::max(tick, 0) / 2) % lines().size());
}

} // namespace SeatStage
