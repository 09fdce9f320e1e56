// Every helper shape drawn as a helper mark at 24, 32 and 96 points and
// compared with its checked-in picture; a changed face fails here, and the
// new picture is kept under screens/faces for a look. Set
// VEZARU_WRITE_FACE_PICTURES=1 to write missing references.
#include "FacePictures.h"
#include "Faces/ChiefMark.h"
#include "Faces/CompactFace.h"
#include "Faces/DoneFace.h"
#include "Faces/HelperMark.h"
#include "Faces/PausedFace.h"
#include "QmlHarness.h"
#include "TestMain.h"
#include "goals/HomeGoal.h"

#include <QFile>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

Q_DECLARE_METATYPE(HelperShape)

namespace {
// The macro must expand to a string literal, because it is joined to "/faces" by the
// preprocessor's pasting of neighbouring literals.
const QString referenceDir = QStringLiteral(VEZARU_TEST_DATA "/faces");
}

// The drawing tests set up an item without a window, paint it into a QImage and read pixels from
// that. markFollowsItsGoal reads properties only, and facesInAView goes the whole way through QML
// and a real window. No state is shared between tests, so they can run alone or in another order.
class TestFacePictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A failOnWarning pattern lasts only for the current test function, so it is set again in
    // init, which QTest calls before each of them. The pattern matches any text, so a stray
    // warning while painting fails a test whose pixels are right.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Rows come from the catalogue, so a new shape brings three new rows and needs three reference
    // pictures. The row names match the picture names, as in a shape's raw name followed by -24.
    void shapesMatchTheirPictures_data()
    {
        QTest::addColumn<HelperShape>("shape");
        QTest::addColumn<int>("size");
        for (const HelperShapeLook &row : HelperShapes::looks())
            for (int size : {24, 32, 96})
                QTest::addRow("%s-%d", qPrintable(HelperShapes::rawValue(row.shape)), size) << row.shape << size;
    }
    void shapesMatchTheirPictures()
    {
        QFETCH(HelperShape, shape);
        QFETCH(int, size);
        // Colour, initial and title stay at their defaults and the progress is fixed, so shape and
        // size are all that differs between rows.
        HelperMark mark;
        mark.setHelperShape(shape);
        mark.setSize(size);
        mark.setProgress(0.6);
        const QImage got = FacePictures::render(mark);
        const QString name = HelperShapes::rawValue(shape) + u'-' + QString::number(size);
        // Kept before the comparison, so the new picture is there to look at even when the test
        // fails or skips below.
        FacePictures::keep(got, QStringLiteral("faces"), name);
        const QString path = referenceDir + u'/' + name + QStringLiteral(".png");
        // Only a missing reference is written; an existing one is never replaced, so a face
        // changed on purpose needs its old picture deleted first. The skip keeps a row from
        // passing against a picture it has just made itself.
        if (!QFile::exists(path) && qEnvironmentVariableIntValue("VEZARU_WRITE_FACE_PICTURES") == 1) {
            QVERIFY(got.save(path));
            QSKIP("reference written");
        }
        // QImage reports a missing or unreadable file only by being null, so that is checked
        // before any pixels are compared.
        const QImage reference(path);
        QVERIFY2(!reference.isNull(), qPrintable(QStringLiteral("no reference picture ") + path));
        // Anti-aliasing may differ by a shade here and there; a moved edge or a
        // changed colour differs in many pixels.
        const qsizetype differing = FacePictures::differingPixels(got, reference, 24);
        // One pixel in 200 may differ, in whole numbers: 576 / 200 = 2 at size 24, 1024 / 200 = 5
        // at 32 and 9216 / 200 = 46 at 96. The floor of 2 would keep smaller sizes from being
        // allowed none.
        QVERIFY2(differing <= std::max<qsizetype>(2, size * size / 200),
                 qPrintable(QStringLiteral("%1 pixels differ from %2").arg(differing).arg(path)));
    }

    void markStatesDraw()
    {
        // Not compared with references: kept for a look, and checked for the
        // colours each state must show.
        struct Case
        {
            // Serves both as the name of the kept picture and as the label in a failure message,
            // so it must be usable as a file name.
            const char *name;
            std::function<void(HelperMark &)> set;
            QPoint probe; // a pixel that shows the state
            QColor colour;
        };
        const QColor jade(0x1F, 0x7A, 0x69);
        // The points belong to an image of 72 by 72: (60, 12) is the dot at the upper right, (36,
        // 36) the middle of the body, (2, 36) the ring's left edge and (36, 2) its top. A
        // different size in the loop would need new points.
        const Case cases[] = {
            {"needs-you", [](HelperMark &m) { m.setNeedsYou(true); }, {60, 12}, jade},
            {"needs-you-given-colour",
             [](HelperMark &m) {
                 // Both are set to show that a given dot colour wins over the jade that the first
                 // case expects at the same pixel.
                 m.setNeedsYou(true);
                 m.setDotColour(QColor(Qt::red));
             },
             {60, 12},
             QColor(Qt::red)},
            {"paused", [](HelperMark &m) { m.setPaused(true); }, {36, 36}, QColor(0xB8, 0xBF, 0xBE)},
            {"done-full-ring", [](HelperMark &m) { m.setDone(true); }, {2, 36}, jade},
            {"muted-arc", [](HelperMark &m) { m.setMuted(true); }, {36, 2}, QColor(0xB8, 0xBF, 0xBE)},
        };
        for (const Case &c : cases) {
            // A fresh mark for each case keeps one state from leaking into the next.
            HelperMark mark;
            mark.setHelperShape(HelperShape::roundedSquare);
            mark.setColour(QStringLiteral("#94C3B7"));
            mark.setInitial(QStringLiteral("M"));
            mark.setTitle(QStringLiteral("Plan the garden"));
            mark.setSize(72);
            // The progress is 0.3 in all cases, so the done case has to show jade at the ring's
            // left edge although less than a third is reached.
            mark.setProgress(0.3);
            c.set(mark);
            const QImage got = FacePictures::render(mark);
            FacePictures::keep(got, QStringLiteral("marks"), QString::fromLatin1(c.name));
            const QColor seen = got.pixelColor(c.probe);
            // Each channel may be off by up to 11, which leaves room for blending at the probed
            // pixel but still tells jade, grey and red apart.
            QVERIFY2(std::abs(seen.red() - c.colour.red()) < 12 && std::abs(seen.green() - c.colour.green()) < 12
                         && std::abs(seen.blue() - c.colour.blue()) < 12,
                     qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), seen.name())));
        }
    }

    // The two sizes lie on either side of 32, the size from which FaceMetrics::showsDetail says
    // yes.
    void ringAndDotFollowTheSize_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("ring");
        QTest::newRow("28 has no ring, dot or badge") << 28 << false;
        QTest::newRow("32 has them") << 32 << true;
    }
    void ringAndDotFollowTheSize()
    {
        QFETCH(int, size);
        QFETCH(bool, ring);
        HelperMark mark;
        mark.setHelperShape(HelperShape::circle);
        mark.setColour(QStringLiteral("#94C3B7"));
        mark.setSize(size);
        mark.setProgress(1);
        mark.setNeedsYou(true);
        const QImage got = FacePictures::render(mark);
        // The top of the ring, at the middle: jade with a ring, else the body's edge.
        const QColor top = got.pixelColor(size / 2, 1);
        // Jade has a green of 0x7A, below the limit of 0x90, while the body's #94C3B7 has 0xC3,
        // above it. The alpha check is needed because a transparent pixel also has a low green and
        // would pass for a ring.
        QCOMPARE(top.green() < 0x90 && top.alpha() > 200, ring);
    }

    void crispAtTwiceTheDensity()
    {
        HelperMark mark;
        mark.setHelperShape(HelperShape::softHexagon);
        mark.setSize(32);
        mark.setProgress(0.6);
        // The same item is rendered twice, so the density is the only difference between the two
        // pictures.
        const QImage one = FacePictures::render(mark, 1);
        const QImage two = FacePictures::render(mark, 2);
        FacePictures::keep(two, QStringLiteral("faces"), QStringLiteral("soft-hexagon-32@2x"));
        QCOMPARE(two.size(), QSize(64, 64));
        // At twice the density the drawing is made at full resolution, so fewer
        // of its pixels are half-covered edge pixels than a scaled-up picture would have.
        const auto partial = [](const QImage &image) {
            qsizetype n = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    // Alpha from 21 to 234 counts as half covered; nearly clear and nearly solid
                    // pixels are left out so that slight shading does not blur the count.
                    const int a = qAlpha(image.pixel(x, y));
                    n += a > 20 && a < 235;
                }
            return n;
        };
        // Smooth scaling spreads each soft edge over more pixels. If the item were drawn at 32 and
        // then enlarged, its count would come close to this one instead of staying below it.
        const QImage scaled = one.scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY2(partial(two) < partial(scaled),
                 qPrintable(QStringLiteral("%1 vs %2").arg(partial(two)).arg(partial(scaled))));
    }

    void closedAndCompactFacesDraw()
    {
        DoneFace done;
        done.setHelperShape(HelperShape::egg);
        done.setColour(QStringLiteral("#ACBF9C"));
        done.setSize(64);
        QImage got = FacePictures::render(done);
        // The closed face takes more room than its size: 64 × 1.1 = 70.4 and 64 × 1.16 = 74.24,
        // rounded up to whole pixels as 71 by 75.
        QCOMPARE(got.size(), QSize(qCeil(64 * 1.1), qCeil(64 * 1.16)));
        FacePictures::keep(got, QStringLiteral("closed"), QStringLiteral("done-64"));
        // A helper without a colour stands in grey.
        done.setColour(QString());
        got = FacePictures::render(done);
        // QColor::name() gives lower-case hex, so the expected text has to be lower case too.
        QCOMPARE(got.pixelColor(35, 20).name(), QStringLiteral("#b8bfbe"));

        PausedFace paused;
        paused.setHelperShape(HelperShape::gumdrop);
        paused.setColour(QStringLiteral("#C2AFD1"));
        paused.setSize(64);
        got = FacePictures::render(paused);
        FacePictures::keep(got, QStringLiteral("closed"), QStringLiteral("paused-64"));
        QCOMPARE(got.pixelColor(20, 30).name(), QStringLiteral("#b8bfbe")); // the helper's colour is not used

        CompactFace compact;
        compact.setHelperShape(HelperShape::leaf);
        compact.setColour(QStringLiteral("#90C2C4"));
        compact.setSize(44);
        compact.setProgress(0.5);
        compact.setStatus(QStringLiteral("needs"));
        compact.setInitial(QStringLiteral("R"));
        got = FacePictures::render(compact);
        FacePictures::keep(got, QStringLiteral("compact"), QStringLiteral("needs-44"));
        // This is where FaceMetrics::cornerPoint puts the corner for size 44 and stroke 3, about
        // (36.5, 7.5), so the probe falls near the middle of the dot.
        QCOMPARE(got.pixelColor(36, 7).name(), QStringLiteral("#1f7a69")); // the status dot
        // The item that was just drawn filled is restyled, so the picture also shows that a change
        // of state leaves nothing of the earlier fill behind.
        compact.setWristDown(true);
        compact.setStatus(QStringLiteral("onTrack"));
        got = FacePictures::render(compact);
        FacePictures::keep(got, QStringLiteral("compact"), QStringLiteral("wrist-down-44"));
        QCOMPARE(qAlpha(got.pixel(22, 22)), 0); // outline only: the middle stays clear
    }

    // In these rows muted follows the progress state and not the status: "missed" progress mutes a
    // goal that is on track, while a missed status with open progress sets no flag. The done row
    // changes both at once, so it does not show which of the two decides.
    void markFollowsItsGoal_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QList<bool>>("expected"); // needsYou, paused, done, muted
        using C = GoalStatus::Case;
        QTest::newRow("needs") << int(C::needs) << "open" << QList<bool>{true, false, false, false};
        QTest::newRow("paused") << int(C::paused) << "open" << QList<bool>{false, true, false, false};
        QTest::newRow("done") << int(C::done) << "met" << QList<bool>{false, false, true, false};
        QTest::newRow("waiting") << int(C::waiting) << "open" << QList<bool>{false, false, false, false};
        QTest::newRow("missed progress on track")
            << int(C::onTrack) << "missed" << QList<bool>{false, false, false, true};
        QTest::newRow("missed status, open progress")
            << int(C::missed) << "open" << QList<bool>{false, false, false, false};
    }
    void markFollowsItsGoal()
    {
        QFETCH(int, status);
        QFETCH(QString, state);
        QFETCH(QList<bool>, expected);
        HomeGoal goal;
        goal.title = QStringLiteral("Plan the garden");
        goal.helper = HelperIdentity::make(QStringLiteral("Moss"), HelperShape::leaf, QStringLiteral("#90C2C4"), {},
                                           true, true, {}, {});
        goal.status.kind = GoalStatus::Case(status);
        goal.progress.state = state;
        goal.progress.fraction = 0.4;
        HelperMark mark;
        mark.setGoal(goal);
        QCOMPARE((QList<bool>{mark.needsYou(), mark.paused(), mark.done(), mark.muted()}), expected);
        QCOMPARE(mark.helperShape(), HelperShape::leaf);
        // The initial comes from the helper's name, Moss; the goal's title would have given P.
        QCOMPARE(mark.initial(), QStringLiteral("M"));
        QCOMPARE(mark.progress(), 0.4);
    }

    void chiefMarkHasItsBand()
    {
        ChiefMark chief;
        // The item has no view to lay it out, so its width and height are set by hand next to its
        // size.
        chief.setSize(40);
        chief.setWidth(40);
        chief.setHeight(40);
        QImage got(40, 40, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined memory. Without this fill the check for a clear corner
        // below would read chance values.
        got.fill(Qt::transparent);
        QPainter painter(&got);
        chief.paint(&painter);
        // Painting must be finished before the image is saved or read.
        painter.end();
        FacePictures::keep(got, QStringLiteral("marks"), QStringLiteral("chief-40"));
        QCOMPARE(got.pixelColor(20, 38).name(), QStringLiteral("#1f7a69")); // the band
        QCOMPARE(got.pixelColor(20, 8).name(), QStringLiteral("#172321")); // the disc
        // The point (1, 38) lies about 26 from the centre (20, 20), outside the radius of 20,
        // while the band's probe at (20, 38) is only 18 away. A band painted as a plain rectangle
        // would colour both.
        QCOMPARE(qAlpha(got.pixel(1, 38)), 0); // clipped to the circle
    }

    void unusableNumbersDrawSafely_data()
    {
        QTest::addColumn<double>("value");
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity();
        QTest::newRow("minus infinite") << -std::numeric_limits<double>::infinity();
        QTest::newRow("negative") << -5.0;
        QTest::newRow("huge") << 1e300;
    }
    // No pixel is checked: the test passes when the setters and paint calls return and no warning
    // is raised.
    void unusableNumbersDrawSafely()
    {
        // Sizes and progress values that make no sense draw something or
        // nothing, but never reach an integer conversion (the sanitizer build
        // traps that) or an endless loop.
        QFETCH(double, value);
        HelperMark mark;
        mark.setProgress(value);
        CompactFace compact;
        compact.setProgress(value);
        DoneFace done;
        PausedFace paused;
        ChiefMark chief;
        // ChiefMark is set apart because it is not in the FaceItem list below; it joins the others
        // only for painting, as a QQuickPaintedItem.
        chief.setSize(value);
        for (FaceItem *item : std::initializer_list<FaceItem *>{&mark, &compact, &done, &paused}) {
            item->setSize(value);
            // Even an infinite size must lead to a finite width of at most 4096 × 1.2 = 4915.2.
            // The factor leaves room for faces wider than their size, such as the done face at 1.1
            // times.
            QVERIFY(std::isfinite(item->implicitWidth()) && item->implicitWidth() <= 4096 * 1.2);
            // Faces off with a title set takes the items away from drawing features, so the other
            // way of filling a face meets the bad sizes too.
            item->setFacesOn(false);
            item->setTitle(QStringLiteral("Plan the garden"));
        }
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        for (QQuickPaintedItem *item :
             std::initializer_list<QQuickPaintedItem *>{&mark, &compact, &done, &paused, &chief}) {
            // The box is a plain 64 by 64 whatever the implicit size came out as, so only the size
            // and progress properties carry the odd value into paint.
            item->setWidth(64);
            item->setHeight(64);
            item->paint(&painter);
        }
        painter.end();
        // In the first pass a bad size may leave little to draw. This one gives the mark a normal
        // size, large enough for a ring, so that the odd progress alone reaches the arc.
        mark.setSize(64);
        mark.setProgress(value);
        image.fill(Qt::transparent);
        painter.begin(&image);
        mark.paint(&painter);
        painter.end();
    }

    void facesInAView()
    {
        // Every face item as a view places it, with the theme's colours bound to its colour properties.
        QmlHarness harness;
        QVERIFY2(harness.loadData(R"(
import QtQuick
import VadiziRO
Rectangle {
    width: 480; height: 140; color: "#0B1513"
    Row {
        x: 12; y: 12; spacing: 16
        HelperMark {
            objectName: "mark"; size: 72; shape: "soft-octagon"; colour: "#A2BAD9"; initial: "O"
            progress: 0.45; needsYou: true
            ringTrackColour: Qt.rgba(1, 1, 1, 0.14); cardColour: Qt.rgba(1, 1, 1, 0.075)
            inkColour: "#E6EFEC"
        }
        CompactFace {
            objectName: "compact"; size: 44; shape: "cushion"; colour: "#D7ABAA"; initial: "C"
            progress: 0.8; status: "paused"
        }
        DoneFace { objectName: "done"; size: 64; shape: "leaf"; colour: "#90C2C4"; facesOn: false; title: "Run a 10k" }
        PausedFace { objectName: "paused"; size: 64; shape: "wide-oval"; colour: "#D5AE9C" }
    }
})"),
                 qPrintable(harness.errors()));
        // Items are found by the objectName given in the QML text, so the names there and here
        // must agree.
        auto *mark = qobject_cast<HelperMark *>(harness.item(QStringLiteral("mark")));
        QVERIFY(mark);
        QCOMPARE(mark->helperShape(), HelperShape::softOctagon);
        QCOMPARE(mark->width(), 72.0);
        auto *done = qobject_cast<DoneFace *>(harness.item(QStringLiteral("done")));
        // The item keeps the exact 74.24; rounding up to 75 belongs to the rendered picture alone.
        QCOMPARE(done->height(), 64 * 1.16);
        auto *compact = qobject_cast<CompactFace *>(harness.item(QStringLiteral("compact")));
        QCOMPARE(compact->statusCase(), GoalStatus::Case::paused);
        const QImage shot = harness.window()->grabWindow();
        QVERIFY(QmlHarness::keepPicture(shot, QStringLiteral("views/faces-dark")));
        // The mark's body shows its colour in the middle of its face.
        const QPointF middle = mark->mapToScene(QPointF(36, 40));
        QCOMPARE(shot.pixelColor(middle.toPoint()).name(), QStringLiteral("#a2bad9"));
        // A later progress moves the arc there (the first value showed at once).
        QCOMPARE(mark->shownProgress(), 0.45);
        mark->setProgress(0.9);
        // The change is animated, so the shown value is polled until it arrives; a direct
        // comparison would catch it on the way.
        QTRY_COMPARE(mark->shownProgress(), 0.9);
        // With reduced motion the new value must show at once. The plain comparison right after
        // the setter leaves no time for an animation to run.
        mark->setReduceMotion(true);
        mark->setProgress(0.2);
        QCOMPARE(mark->shownProgress(), 0.2);
    }
};

VEZARU_TEST_GUI_MAIN(TestFacePictures)
#include "tst_facepictures.moc"
