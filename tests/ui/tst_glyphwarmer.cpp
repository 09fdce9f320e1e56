// The glyphs drawn ahead of the first frame: text drawn after the warm-up is
// the same to the pixel as text whose glyphs are rasterised as it draws.
#include "Shell/GlyphWarmer.h"
#include "TestMain.h"
#include "Theme/Calm.h"
#include "Theme/Fonts.h"

#include <QTest>

namespace {

QImage drawn(const QFont &font, const QString &text, double x)
{
    QImage image(480, 64, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(QColor(0x17, 0x23, 0x21));
    painter.drawText(QPointF(x, 40), text);
    return image;
}

// The same face in a font engine of its own, whose glyphs nothing has drawn:
// the strategy is part of the engine's key and changes nothing FreeType draws.
QFont coldTwin(QFont font)
{
    font.setStyleStrategy(QFont::PreferQuality);
    return font;
}

} // namespace

class TestGlyphWarmer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { Fonts::registerBundled(); }

    void warmedTextDrawsAsColdText()
    {
        // Two of the first screen's faces, at a text scale of its own so no
        // other test's drawing has warmed them.
        const QList<QFont> common = Calm::commonFonts(1.35);
        const QList<QFont> fonts = {common.at(0), common.at(9)};
        GlyphWarmer warmer(fonts);
        int steps = 0;
        while (warmer.step())
            ++steps;
        QCOMPARE(steps, 5 * 4 * fonts.size());
        QVERIFY(!warmer.step());
        // Words and marks of the groups and outside them, at whole and part pixels.
        const QString text = QStringLiteral("Launch the Northwind beta, 18 days · £3,000 Ω");
        for (const QFont &font : fonts) {
            for (double x : {4.0, 4.25, 4.5, 4.75, 5.3}) {
                const QImage cold = drawn(coldTwin(font), text, x);
                QCOMPARE(drawn(font, text, x), cold);
                // Something was drawn: the comparison is of text, not of two blanks.
                QVERIFY(cold != drawn(font, QString(), x));
            }
        }
    }
};

VEZARU_TEST_GUI_MAIN(TestGlyphWarmer)
#include "tst_glyphwarmer.moc"
