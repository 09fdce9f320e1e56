// Colour values, contrast, compositing and the two palettes, as plain numbers.
#include "TestMain.h"
#include "Theme/Calm.h"
#include "Theme/ColorMath.h"
#include "Theme/Palette.h"
#include "Theme/TypeSize.h"

#include <QTest>

#include <limits>

// Makes RGBA usable as a column type, which the description, contrast and compositing tables need.
// The macro belongs at global scope, ahead of the first use of the type as a metatype.
Q_DECLARE_METATYPE(RGBA)

class TestColorMath : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a text and the channels it must yield, from 0 to 255. Hash signs at the ends
    // are dropped and the low 24 bits of the number count: FFF is 0x000FFF, so red 0, green 15 and
    // blue 255, and FF00FF80 keeps 00FF80. Text that is no hexadecimal number, or too large a one,
    // yields black, while the alpha passed in is kept.
    void hexText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("alpha");
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("g");
        QTest::addColumn<double>("b");
        QTest::newRow("six digits") << "#94C3B7" << 1.0 << 148.0 << 195.0 << 183.0;
        QTest::newRow("no hash, lower case") << "94c3b7" << 0.5 << 148.0 << 195.0 << 183.0;
        QTest::newRow("hashes at both ends") << "##12ab34#" << 1.0 << 18.0 << 171.0 << 52.0;
        QTest::newRow("plus sign") << "+1F7A69" << 1.0 << 31.0 << 122.0 << 105.0;
        QTest::newRow("short form is a number") << "FFF" << 1.0 << 0.0 << 15.0 << 255.0;
        QTest::newRow("eight digits lose the first pair") << "FF00FF80" << 1.0 << 0.0 << 255.0 << 128.0;
        QTest::newRow("empty") << "" << 0.3 << 0.0 << 0.0 << 0.0;
        QTest::newRow("lone hash") << "#" << 1.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("two hashes") << "##" << 1.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("a word") << "blue" << 1.0 << 0.0 << 0.0 << 0.0;
        // Nine significant digits need more than 32 bits. The fourteen of the next row do not,
        // since their first eight are zeros.
        QTest::newRow("nine digits overflow") << "123456789" << 1.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("leading zeros are not significant") << "000000001F7A69" << 1.0 << 31.0 << 122.0 << 105.0;
        QTest::newRow("hash inside") << "12#345" << 1.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("two plus signs") << "++123456" << 1.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("space") << " 123456" << 1.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("non-latin digit") << QString::fromUtf8("12345\u0661") << 1.0 << 0.0 << 0.0 << 0.0;
    }
    void hexText()
    {
        QFETCH(QString, text);
        QFETCH(double, alpha);
        QFETCH(double, r);
        QFETCH(double, g);
        QFETCH(double, b);
        const RGBA colour = ColorMath::rgba(text, alpha);
        QCOMPARE(colour, (RGBA{r / 255, g / 255, b / 255, alpha}));
        QCOMPARE(RGBA::hex(text, alpha), colour);
    }

    // Two hexadecimal digits a channel, then the alpha with two decimals after an @ when it is
    // below 1. A channel above 1 takes more digits: 2 x 255 = 510 is 1FE, so the text becomes
    // #1FE0000. Channels that are not finite or far too large print as 00.
    void description_data()
    {
        QTest::addColumn<RGBA>("colour");
        QTest::addColumn<QString>("text");
        QTest::newRow("opaque") << ColorMath::rgba(u"#94C3B7", 1) << "#94C3B7";
        QTest::newRow("translucent") << Palette::light().card << "#FFFFFF@0.74";
        QTest::newRow("dark shadow") << Palette::dark().shadow << "#000000@0.55";
        QTest::newRow("alpha above 1 has no suffix") << ColorMath::rgba(u"#172321", 1.5) << "#172321";
        QTest::newRow("alpha 0") << ColorMath::rgba(u"#172321", 0) << "#172321@0.00";
        QTest::newRow("not clamped above one") << RGBA{2, 0, 0, 1} << "#1FE0000";
        QTest::newRow("not finite never converts")
            << RGBA{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, 1}
            << "#000000";
    }
    void description()
    {
        QFETCH(RGBA, colour);
        QFETCH(QString, text);
        QCOMPARE(colour.description(), text);
    }

    // The ratio is (lighter + 0.05) / (darker + 0.05) on linear luminance, so white on black gives
    // 1.05 / 0.05 = 21 and a colour against itself 1. The dark grey gives 0.03 / 12.92 = 0.00232,
    // thus 0.05232 / 0.05, about 1.046.
    void contrast_data()
    {
        QTest::addColumn<RGBA>("first");
        QTest::addColumn<RGBA>("second");
        QTest::addColumn<double>("ratio");
        const RGBA white{1, 1, 1, 1};
        const RGBA black{0, 0, 0, 1};
        QTest::newRow("white on black") << white << black << 21.0;
        QTest::newRow("order does not matter") << black << white << 21.0;
        QTest::newRow("itself") << Palette::light().jade << Palette::light().jade << 1.0;
        QTest::newRow("alpha ignored") << RGBA{1, 1, 1, 0} << black << 21.0;
        QTest::newRow("light ink on ground") << Palette::light().ink << Palette::light().ground << 14.42;
        // Below the 0.03928 threshold the channel is linear.
        QTest::newRow("dark grey, linear part") << RGBA{0.03, 0.03, 0.03, 1} << black << (0.03 / 12.92 + 0.05) / 0.05;
    }
    void contrast()
    {
        QFETCH(RGBA, first);
        QFETCH(RGBA, second);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(ColorMath::contrast(first, second) - ratio) < 0.01,
                 qPrintable(QString::number(ColorMath::contrast(first, second))));
    }

    // Text colours of both palettes stay readable on their ground and cards.
    void paletteTextIsReadable_data()
    {
        QTest::addColumn<QString>("palette");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }
    void paletteTextIsReadable()
    {
        QFETCH(QString, palette);
        const Palette &p = palette == QLatin1String("dark") ? Palette::dark() : Palette::light();
        // Four text colours on two grounds make eight pairs for each palette, held to 4.5 to 1,
        // the WCAG AA minimum for normal text. The card is taken in its opaque form because
        // contrast() ignores alpha: the translucent light card would count as pure white.
        for (const RGBA &text : {p.ink, p.slate, p.jadeText, p.alert})
            for (const RGBA &under : {p.ground, p.opaqueCard()})
                QVERIFY2(ColorMath::contrast(text, under) >= 4.5,
                         qPrintable(text.description() + " on " + under.description()));
    }

    // The result is opaque whatever the alpha of the base, and each channel is top x alpha + base
    // x (1 - alpha). In the half row red is 1 x 0.5 + 0 x 0.5 = 0.5 and blue 0 x 0.5 + 1 x 0.5 =
    // 0.5. The other two rows have a base of alpha 0.3 and must still end at alpha 1.
    void compositing_data()
    {
        QTest::addColumn<RGBA>("top");
        QTest::addColumn<RGBA>("base");
        QTest::addColumn<RGBA>("result");
        const RGBA base{0.2, 0.4, 0.6, 0.3};
        QTest::newRow("opaque top") << RGBA{0.9, 0.1, 0.5, 1} << base << RGBA{0.9, 0.1, 0.5, 1};
        QTest::newRow("clear top") << RGBA{0.9, 0.1, 0.5, 0} << base << RGBA{0.2, 0.4, 0.6, 1};
        QTest::newRow("half") << RGBA{1, 0, 0, 0.5} << RGBA{0, 0, 1, 1} << RGBA{0.5, 0, 0.5, 1};
    }
    void compositing()
    {
        QFETCH(RGBA, top);
        QFETCH(RGBA, base);
        QFETCH(RGBA, result);
        QCOMPARE(top.composited(base), result);
    }

    void palettes()
    {
        QCOMPARE(Palette::light().name, QStringLiteral("light"));
        QCOMPARE(Palette::dark().name, QStringLiteral("dark"));
        QCOMPARE(Palette::light().opaqueCard().description(), QStringLiteral("#FEFEFE"));
        QCOMPARE(Palette::dark().opaqueCard().description(), QStringLiteral("#2E3735"));
        QCOMPARE(Palette::light().ink.description(), QStringLiteral("#172321"));
        QCOMPARE(Palette::dark().ringTrack.description(), QStringLiteral("#FFFFFF@0.14"));
        QCOMPARE(Palette::light().jade, Palette::dark().jade);
        QCOMPARE(Palette::light().pausedGrey, Palette::dark().pausedGrey);
        QCOMPARE(&Palette::light(), &Palette::light());
    }

    void equalAndHash()
    {
        const RGBA zero{0, 0, 0, 1};
        // -0.0 equals 0.0 but has another bit pattern. Equal values must hash alike, or a QHash
        // could miss a key that is in it.
        const RGBA negative{-0.0, -0.0, -0.0, 1};
        QCOMPARE(zero, negative);
        QCOMPARE(qHash(zero), qHash(negative));
        QVERIFY(zero != (RGBA{0, 0, 0, 0.5}));
        // Out-of-range components are kept as they are.
        QCOMPARE(ColorMath::rgba(u"#FFFFFF", 1.5).a, 1.5);
    }

    // Font sizes at each text scale: size x scale, halves away from zero.
    void fontPixelSizes_data()
    {
        // The product is rounded, not the scale: 17 x 1.15 = 19.55 gives 20 and 13 x 1.15 = 14.95
        // gives 15. 15 x 1.5 = 22.5 gives 23, where rounding to even would give 22. The result
        // stays between 1 and 4096, so NaN and -5 give 1 and 1e300 gives 4096.
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixels");
        QTest::newRow("body at 1.0") << 17.0 << 1.0 << 17;
        QTest::newRow("body at 1.15") << 17.0 << 1.15 << 20;
        QTest::newRow("footnote at 1.15") << 13.0 << 1.15 << 15;
        QTest::newRow("subheadline at 1.3") << 15.0 << 1.3 << 20;
        QTest::newRow("subheadline at 1.5 rounds up from a half") << 15.0 << 1.5 << 23;
        QTest::newRow("body at 1.5") << 17.0 << 1.5 << 26;
        QTest::newRow("display at 1.75") << 36.0 << 1.75 << 63;
        QTest::newRow("caption at 1.75") << 12.0 << 1.75 << 21;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0 << 1;
        QTest::newRow("huge") << 1e300 << 1.75 << 4096;
        QTest::newRow("negative") << -5.0 << 1.0 << 1;
    }
    void fontPixelSizes()
    {
        QFETCH(double, size);
        QFETCH(double, scale);
        QFETCH(int, pixels);
        QCOMPARE(Calm::pixelSize(size, scale), pixels);
    }

    // A scale maps to the highest step it reaches: 1.4 lies between 1.3 and 1.5 and stays at
    // XXLarge. Scales below 1 and NaN fall to Large. Of the steps listed, only the one at 1.75
    // counts as an accessibility size.
    void typeSizeSteps_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("accessibility");
        QTest::newRow("1.0") << 1.0 << int(TypeSize::Large) << false;
        QTest::newRow("1.15") << 1.15 << int(TypeSize::XLarge) << false;
        QTest::newRow("1.3") << 1.3 << int(TypeSize::XXLarge) << false;
        QTest::newRow("1.5") << 1.5 << int(TypeSize::XXXLarge) << false;
        QTest::newRow("1.75") << 1.75 << int(TypeSize::Accessibility1) << true;
        QTest::newRow("between steps keeps the lower") << 1.4 << int(TypeSize::XXLarge) << false;
        QTest::newRow("below 1") << 0.5 << int(TypeSize::Large) << false;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << int(TypeSize::Large) << false;
    }
    void typeSizeSteps()
    {
        QFETCH(double, scale);
        QFETCH(int, step);
        QFETCH(bool, accessibility);
        QCOMPARE(int(TypeSize::fromScale(scale)), step);
        QCOMPARE(TypeSize::isAccessibility(TypeSize::fromScale(scale)), accessibility);
        // The way back from step to scale may not exceed the scale asked for. Left out are NaN,
        // with which such a comparison is false, and scales below 1, which are raised to Large.
        if (std::isfinite(scale) && scale >= 1)
            QVERIFY(TypeSize::scaleOf(TypeSize::fromScale(scale)) <= scale);
    }
};

VEZARU_TEST_MAIN(TestColorMath)
#include "tst_colormath.moc"
