#include "TestMain.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {
struct Entry
{
    TestMain::Run run;
    bool gui;
    TestMain::MakeApp make;
};

std::map<std::string, Entry> &entries()
{
    static std::map<std::string, Entry> all;
    return all;
}
} // namespace

bool TestMain::add(const char *sourceFile, Run run, bool gui, MakeApp make)
{
    const QString name = QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName();
    entries()[name.toStdString()] = {run, gui, make};
    return true;
}

// argv[1] names the test (its file's base name); the rest goes to QtTest.
int TestMain::exec(int argc, char **argv)
{
    const auto it = argc >= 2 ? entries().find(argv[1]) : entries().end();
    if (it == entries().end()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest options]; the tests here:\n", argc ? argv[0] : "tests");
        for (const auto &[name, entry] : entries())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    // Each test process gets its own settings, data and cache folders, so tests
    // running side by side never read what another one wrote.
    QTemporaryDir home;
    if (!home.isValid())
        return 3;
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(name, QFile::encodeName(home.filePath(QString::fromLatin1(name))));
    // The test's own name stands where the program name stood, as QtTest expects.
    argv[1] = argv[0];
    int count = argc - 1;
    char **args = argv + 1;
    std::unique_ptr<QCoreApplication> app;
    if (it->second.make) {
        app = it->second.make(count, args);
        app->setAttribute(Qt::AA_Use96Dpi, true);
    } else if (it->second.gui) {
        app = std::make_unique<QGuiApplication>(count, args);
        app->setAttribute(Qt::AA_Use96Dpi, true);
    } else {
        app = std::make_unique<QCoreApplication>(count, args);
    }
    return it->second.run(count, args);
}

int main(int argc, char **argv)
{
    return TestMain::exec(argc, argv);
}
