#pragma once
#include "conversation/ChatMarkdown.h"

#include <QList>
#include <QString>

class ClientClock;
struct ThreadRow;

// The watch's fixed sentences about the conversation and signing in, and
// the few conversation lines it shows.
namespace WatchWords {
// Characters shown of a line that is not the newest, and of the newest.
inline constexpr int lineLimit = 200;
inline constexpr int lastLineLimit = 600;

inline constexpr char restInTalk[] = "The rest is on your iPhone, in Talk.";
inline constexpr char openOnPhone[] = "Open Vezaru on your iPhone";
inline constexpr char signInHint[] = "Your Watch signs in through your iPhone. Keep them close and open Vezaru there.";

// One conversation line as the watch shows it.
struct Line
{
    QString text; // the whole cleaned text
    ChatText display; // styled for the assistant, plain for the person; cut to the limit
    QString spoken; // the characters of `display`, for speech
    bool clipped = false;
    bool fromClient = false;
    QString ts; // as received

    bool operator==(const Line &) const = default;
};

// The last `count` rows (oldest first) as lines, after dropping rows tagged
// with `tag`. Only the newest line gets the longer limit.
QList<Line> lines(const QList<ThreadRow> &rows, const QString &tag, int count, const ClientClock &clock);

size_t qHash(const Line &line, size_t seed = 0);
} // namespace WatchWords
