#include "StandinServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0: any free one)."),
                      QStringLiteral("port"), QStringLiteral("0")});
    parser.process(app);

    StandinServer server;
    const quint16 port = server.listen(quint16(parser.value(QStringLiteral("port")).toUInt()));
    if (!port) {
        std::fprintf(stderr, "could not listen on 127.0.0.1\n");
        return 1;
    }
    std::printf("listening on http://127.0.0.1:%u\n", unsigned(port));
    std::fflush(stdout);
    return app.exec();
}
