#include "DesktopEntry.h"
#include "JourneyCase.h"
#include "TestMain.h"
#include "base/Config.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

// The program as a package or `cmake --install` puts it on a computer: the
// build is installed into a prefix of the test's own, the desktop's checkers
// read its desktop entry and its AppStream information, and the program the
// entry starts runs from there on a person's desktop: the sign-in page shows,
// the window carries the application's icon and the name its entry is found
// by, and a dictation loads the installed voice module.
class TestInstalled : public JourneyCase
{
    Q_OBJECT
    QTemporaryDir prefix;
    const QString id = QString::fromLatin1(Config::bundleID);

    QString share(const QString &path) const
    {
        return prefix.filePath(QStringLiteral(VEZARU_INSTALL_DATADIR "/") + path);
    }
    QString entryFile() const { return share(QStringLiteral("applications/") + id + QStringLiteral(".desktop")); }
    QString metainfoFile() const { return share(QStringLiteral("metainfo/") + id + QStringLiteral(".metainfo.xml")); }

    // The X properties `names` of the program's main window, as xprop prints them.
    QString windowProperties(const QStringList &names)
    {
        const QString window = journey.mainWindowId();
        QString said;
        if (window.isEmpty()
            || !journey.desktop.run(QStringLiteral("xprop"), QStringList{QStringLiteral("-id"), window} + names, &said))
            return {};
        return said;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(prefix.isValid());
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(
            QStringLiteral(VEZARU_CMAKE),
            {QStringLiteral("--install"), QStringLiteral(VEZARU_BUILD_DIR), QStringLiteral("--prefix"), prefix.path()});
        QVERIFY2(install.waitForFinished(300'000), "cmake --install did not finish");
        const QByteArray said = install.readAll();
        QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, said.constData());
    }

    // Every size the freedesktop icon theme looks an application's icon up
    // in, under the name the entry gives, and the drawing they come from.
    void theIconIsInstalledInEverySize_data()
    {
        QTest::addColumn<int>("side");
        for (int side : {16, 24, 32, 48, 64, 128, 256, 512})
            QTest::addRow("%d", side) << side;
    }
    void theIconIsInstalledInEverySize()
    {
        QFETCH(int, side);
        const QString path = share(QStringLiteral("icons/hicolor/%1x%1/apps/").arg(side) + id + QStringLiteral(".png"));
        const QImage icon(path);
        QVERIFY2(!icon.isNull(), qPrintable(path + QStringLiteral(" is not there or not a picture")));
        QCOMPARE(icon.size(), QSize(side, side));
        // The orb: opaque jade in the middle, nothing in the corners.
        const QColor middle = icon.pixelColor(side / 2, side / 2);
        QCOMPARE(middle.alpha(), 255);
        QVERIFY2(middle.green() > middle.red() && middle.green() > 100, qPrintable(middle.name()));
        QCOMPARE(icon.pixelColor(0, 0).alpha(), 0);
    }
    void theScalableIconIsInstalled()
    {
        QFile svg(share(QStringLiteral("icons/hicolor/scalable/apps/") + id + QStringLiteral(".svg")));
        QVERIFY2(svg.open(QIODevice::ReadOnly), qPrintable(svg.fileName()));
        QVERIFY(svg.readAll().contains("<svg"));
    }

    // The entry passes the desktop's checker without a word, bears the
    // bundle identifier, names the installed icon, opens vezaru: links with
    // the program of this prefix, and names the window class it is found by.
    void theEntryIsValid()
    {
        const CheckerVerdict verdict = runChecker(QStringLiteral("desktop-file-validate"), {entryFile()});
        QVERIFY2(verdict.passed && verdict.said.isEmpty(), qPrintable(verdict.said));
        const QMap<QString, QString> entry = desktopEntryKeys(entryFile());
        QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Vezaru"));
        QCOMPARE(entry.value(QStringLiteral("Icon")), id);
        QCOMPARE(entry.value(QStringLiteral("Exec")),
                 prefix.filePath(QStringLiteral(VEZARU_INSTALL_BINDIR "/vezaru")) + QStringLiteral(" %u"));
        QVERIFY(entry.value(QStringLiteral("MimeType"))
                    .split(u';', Qt::SkipEmptyParts)
                    .contains(QStringLiteral("x-scheme-handler/vezaru")));
        QVERIFY(!entry.value(QStringLiteral("StartupWMClass")).isEmpty());
    }

    // AppStream's checker passes the installed tree with nothing but hints
    // (it finds the entry the information launches), and the information
    // names the installed entry and icon and the link scheme.
    void theMetainfoIsValid()
    {
        const CheckerVerdict verdict = runChecker(
            QStringLiteral("appstreamcli"),
            {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), QStringLiteral("--strict"), prefix.path()});
        QVERIFY2(verdict.passed, qPrintable(verdict.said));
        QFile file(metainfoFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        // Each element's text by its name and type ("launchable/desktop-id").
        QMap<QString, QStringList> found;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement() || xml.name() == u"component" || xml.name() == u"provides")
                continue;
            const QString type = xml.attributes().value(QStringLiteral("type")).toString();
            QString key = xml.name().toString();
            if (!type.isEmpty())
                key += u'/' + type;
            found[key].append(xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed());
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(found.value(QStringLiteral("id")), QStringList{id});
        QCOMPARE(found.value(QStringLiteral("launchable/desktop-id")), QStringList{QFileInfo(entryFile()).fileName()});
        QCOMPARE(found.value(QStringLiteral("icon/stock")), QStringList{id});
        QCOMPARE(found.value(QStringLiteral("name")), QStringList{QStringLiteral("Vezaru")});
        QVERIFY(found.value(QStringLiteral("mediatype")).contains(QStringLiteral("x-scheme-handler/vezaru")));
        QVERIFY(found.contains(QStringLiteral("content_rating/oars-1.1")));
        QVERIFY(!found.value(QStringLiteral("project_license")).value(0).isEmpty());
    }

    // What the entry starts, from the prefix alone: the sign-in page shows,
    // the window is the entry's (its class) with the icon in the sizes a
    // panel draws, and the first dictation finds the installed voice module
    // (a program outside the build folder never loads the build's).
    void theEntryStartsTheInstalledProgram()
    {
        const QMap<QString, QString> entry = desktopEntryKeys(entryFile());
        QStringList command = QProcess::splitCommand(entry.value(QStringLiteral("Exec")));
        command.removeAll(QStringLiteral("%u"));
        QCOMPARE(command.size(), 1);
        journey.program = command.first();
        QVERIFY2(journey.setUp({.sound = true}), journey.why());
        QVERIFY2(journey.launch(), journey.why());
        QVERIFY2(journey.waitShows(Find::words(QStringLiteral("in one calm place"))), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Continue in your browser"))), journey.why());

        const QString classes = windowProperties({QStringLiteral("WM_CLASS")});
        QVERIFY2(classes.contains(u'"' + entry.value(QStringLiteral("StartupWMClass")) + u'"'), qPrintable(classes));
        // The icon is given once the window has drawn, a turn after its first frame.
        QTRY_VERIFY_WITH_TIMEOUT(
            windowProperties({QStringLiteral("_NET_WM_ICON")}).contains(QStringLiteral("Icon (")), 10000);
        const QString icons = windowProperties({QStringLiteral("_NET_WM_ICON")});
        QSet<int> sides;
        static const QRegularExpression iconSize(QStringLiteral("Icon \\((\\d+) x (\\d+)\\)"));
        for (auto match = iconSize.globalMatch(icons); match.hasNext();) {
            const auto one = match.next();
            if (one.captured(1) == one.captured(2))
                sides.insert(one.captured(1).toInt());
        }
        for (int side : {16, 32, 48})
            QVERIFY2(sides.contains(side),
                     qPrintable(QStringLiteral("no %1 px window icon in: ").arg(side) + icons.left(300)));

        QVERIFY2(journey.signIn(), journey.why());
        const QString assistant = journey.server->state().account().assistantName;
        QVERIFY2(journey.press(Find::button(QStringLiteral("Talk to ") + assistant)), journey.why());
        QVERIFY2(journey.press(Find::button(QStringLiteral("Speak your message"))), journey.why());
        // It listens, or says why not ("... Type instead.") without the module.
        const Find stop = Find::button(QStringLiteral("Stop listening"));
        const Find refused = Find::words(QStringLiteral("Type instead"));
        QVERIFY2(journey.waitFor(
                     QStringLiteral("listening, or its refusal"),
                     [&](const AtspiTree &tree) {
                         return journey.locate(tree, stop) >= 0 || journey.locate(tree, refused) >= 0;
                     },
                     60000),
                 journey.why());
        QVERIFY2(journey.locate(journey.tree(), refused) < 0, "the installed program did not find its voice module");
        QVERIFY2(journey.press(stop), journey.why());
        QVERIFY2(journey.waitShows(Find::button(QStringLiteral("Speak your message"))), journey.why());
    }
};

VEZARU_TEST_MAIN(TestInstalled)
#include "tst_installed.moc"
