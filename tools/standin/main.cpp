/*
 * Runs a local HTTP server in place of the real service until the process is ended. The command
 * line is read first, then the seeded state is grown and the home payload switched on or off, and
 * only then does the server listen, so the first request already meets the final data. After that
 * the Qt event loop drives everything, and signals from the server feed the log lines. The
 * listening line goes to standard output and the rest to standard error.
 */
#include "BulkSeed.h"
#include "StandinServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free one)."),
                      QStringLiteral("port"), QStringLiteral("0")});
    parser.addOption({QStringLiteral("quiet"), QStringLiteral("Do not print one line per request.")});
    // Larger data for the benchmarks: copies of the seeded drafts, goals and rows.
    const QCommandLineOption drafts(QStringLiteral("drafts"), QStringLiteral("Waiting drafts to serve."),
                                    QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption goals(QStringLiteral("goals"), QStringLiteral("Goals to serve."), QStringLiteral("count"),
                                   QStringLiteral("0"));
    const QCommandLineOption rows(QStringLiteral("rows"), QStringLiteral("Conversation rows to serve."),
                                  QStringLiteral("count"), QStringLiteral("0"));
    parser.addOptions({drafts, goals, rows});
    // An account the service has no home payload for: the app's tab layout.
    const QCommandLineOption noHome(QStringLiteral("no-home"),
                                    QStringLiteral("Serve no home payload (the home read answers 404)."));
    parser.addOption(noHome);
    // Ends the process itself for --help or an unknown option, so the code below sees only
    // arguments that parsed.
    parser.process(app);

    bool portOk = false;
    // Text that is no number, such as "abc" or "-1", clears portOk. The range check guards the
    // cast to quint16 further down, where 65536 would wrap to 0 and ask for any free port.
    const uint port = parser.value(QStringLiteral("port")).toUInt(&portOk);
    if (!portOk || port > 65535) {
        std::fprintf(stderr, "--port takes a number from 0 to 65535\n");
        return 2;
    }

    StandinServer server;
    // toInt() gives 0 for text that is not a number, which leaves that payload at its seeded size.
    BulkSeed::apply(server.state(),
                    {parser.value(drafts).toInt(), parser.value(goals).toInt(), parser.value(rows).toInt()});
    server.state().setServesHome(!parser.isSet(noHome));
    if (!server.listen(quint16(port))) {
        std::fprintf(stderr, "%s\n", qPrintable(server.errorString()));
        return 1;
    }
    if (!parser.isSet(QStringLiteral("quiet"))) {
        // Method, path and status only: queries and headers may carry secrets.
        QObject::connect(&server, &StandinServer::requestServed, [](const StandinServer::LogEntry &entry) {
            std::fprintf(stderr, "%s %s %d\n", entry.method.constData(), qPrintable(entry.path), entry.status);
        });
    }
    // The mail the real service would send: its link, and the local page that shows it.
    QObject::connect(&server, &StandinServer::linkMailed, [&server](const QString &address, const QString &link) {
        // The address is percent-encoded because a plus sign in a query can be read as a space:
        // "a+b" goes out as "a%2Bb".
        const QUrl page = server.baseUrl().resolved(
            QUrl(QStringLiteral("/dev/mail?to=") + QString::fromLatin1(QUrl::toPercentEncoding(address))));
        std::fprintf(stderr, "mailed a sign-in link to %s: %s (also on %s)\n", qPrintable(address), qPrintable(link),
                     page.toEncoded().constData());
        std::fflush(stderr);
    });
    // The port is read back from the server, as --port 0 does not tell which one was picked. The
    // flush matters when output goes to a pipe, where the line would otherwise sit in the buffer
    // while the event loop runs.
    std::printf("listening on http://127.0.0.1:%u\n", unsigned(server.baseUrl().port()));
    std::fflush(stdout);
    return app.exec();
}
