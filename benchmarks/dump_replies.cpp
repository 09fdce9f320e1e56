// Writes the generated dash replies that bench_payloads reads, so that
// json-vs-node can time Node's JSON.parse on the very same bytes.
// Usage: dump_replies DIR   (files: approvals-N.json, goals-N.json, thread-N.json)
#include "DashReplies.h"

#include <QDir>
#include <QFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: dump_replies DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    for (int n : {100, 1000, 10000}) {
        const std::pair<const char *, QByteArray> replies[]
            = {{"approvals", richApprovalsReply(n)}, {"goals", goalsReply(n)}, {"thread", threadReply(n)}};
        for (const auto &[name, bytes] : replies) {
            QFile file(dir.filePath(QStringLiteral("%1-%2.json").arg(QLatin1String(name)).arg(n)));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return 1;
        }
    }
    return 0;
}
