// Files going out with a message: kinds by content, cleaned names, photos
// re-encoded with thumbnails, the limits, reading picked files safely, and
// the hand-written capture body.
#include "TestMain.h"
#include "conversation/AttachmentPrep.h"
#include "conversation/CaptureBody.h"
#include "devices/BadgeCount.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// QTest carries table cells as QVariant, so an optional used as a column type has to be known to
// the meta-type system before addColumn and QFETCH can use it.
Q_DECLARE_METATYPE(std::optional<OutgoingAttachment::Kind>)
Q_DECLARE_METATYPE(std::optional<AttachmentError>)

namespace {

// Writes the image into memory in the named format, so the tests need no image files on disk. The
// buffer keeps a pointer to bytes, which is why bytes is declared first and outlives it.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// One flat colour is enough, because the tests that use this look at sizes and formats and not at
// the picture. The default format has no alpha channel.
QImage picture(int width, int height, QImage::Format format = QImage::Format_RGB32)
{
    QImage image(width, height, format);
    image.fill(QColor(40, 120, 200));
    return image;
}

// The format is detected from the bytes themselves. Bytes that cannot be decoded give a null image
// of size 0×0, so a size check on the result fails instead of crashing.
QImage decoded(const QByteArray &bytes)
{
    return QImage::fromData(bytes);
}

// Files of a given size over one shared buffer, so the limit tables stay quick.
OutgoingAttachment sized(qint64 bytes)
{
    // fromRawData does not copy, so the files made here point into this array and it must live as
    // long as they do; being static, it does. At 12 MiB it covers the largest size in the limits
    // table, 11 MiB, and four files of 7 MiB cost no extra memory.
    static const QByteArray backing(qint64(12) << 20, 'a');
    Q_ASSERT(bytes <= backing.size());
    return OutgoingAttachment{QUuid::createUuid(), QStringLiteral("f.txt"), OutgoingAttachment::Kind::Text,
                              QByteArray::fromRawData(backing.constData(), bytes), std::nullopt};
}

} // namespace

class TestAttachments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The kind comes from the content, with no file name involved. Images and PDFs are known by
    // their first bytes; anything else must be valid UTF-8 without control characters, apart from
    // tab, line feed, carriage return and form feed, to count as text.
    void kinds_data()
    {
        using Kind = OutgoingAttachment::Kind;
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<std::optional<Kind>>("kind");
        QTest::newRow("jpeg") << QByteArray("\xFF\xD8\xFF\xE0rest") << std::optional(Kind::Image);
        QTest::newRow("png") << QByteArray("\x89PNG\r\n\x1A\nrest") << std::optional(Kind::Image);
        QTest::newRow("gif87a") << QByteArray("GIF87a....") << std::optional(Kind::Image);
        QTest::newRow("gif89a") << QByteArray("GIF89a....") << std::optional(Kind::Image);
        // RIFF is a container shared by several formats, so the four letters after the length
        // field have to be checked too: WEBP here is an image, while WAVE in the next row is
        // nothing that can be sent.
        QTest::newRow("webp") << QByteArray("RIFF\x10\x20\x30\x40WEBPVP8 ", 16) << std::optional(Kind::Image);
        QTest::newRow("riff not webp") << QByteArray("RIFF\x10\x20\x30\x40WAVEfmt ", 16) << std::optional<Kind>();
        QTest::newRow("pdf") << QByteArray("%PDF-1.7\n...") << std::optional(Kind::Pdf);
        QTest::newRow("text") << QByteArray("Dear Ada,\r\n\tthanks.\f") << std::optional(Kind::Text);
        QTest::newRow("utf-8 text") << QString("Grüße, 東京").toUtf8() << std::optional(Kind::Text);
        QTest::newRow("empty") << QByteArray() << std::optional<Kind>();
        // The explicit length keeps the bytes after the NUL; without it the array would end at
        // "ab" and pass as text.
        QTest::newRow("nul byte") << QByteArray("ab\0cd", 5) << std::optional<Kind>();
        QTest::newRow("escape") << QByteArray("ab\x1b[0m") << std::optional<Kind>();
        QTest::newRow("delete") << QByteArray("ab\x7f") << std::optional<Kind>();
        // In UTF-8 the byte E9 opens a three-byte sequence, and here nothing follows it, so the
        // Latin-1 spelling of the word is not accepted as text.
        QTest::newRow("not utf-8") << QByteArray("caf\xe9") << std::optional<Kind>();
    }
    void kinds()
    {
        QFETCH(QByteArray, data);
        QFETCH(std::optional<OutgoingAttachment::Kind>, kind);
        QCOMPARE(AttachmentPrep::kind(data), kind);
    }

    // Each kind must survive the trip to its raw form and back, and an unknown raw word must give
    // an empty optional instead of some default kind.
    void rawKinds()
    {
        using Kind = OutgoingAttachment::Kind;
        for (Kind kind : {Kind::Image, Kind::Pdf, Kind::Text})
            QCOMPARE(OutgoingAttachment::kindFromRaw(OutgoingAttachment::rawKind(kind)), std::optional(kind));
        QCOMPARE(OutgoingAttachment::kindFromRaw(u"photo"), std::nullopt);
    }

    // The ext column is used only when nothing usable is left of the name. A name that survives
    // cleaning keeps whatever ending it has, or none, as the rows with 120 letters show.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("cleaned");
        QTest::newRow("folders") << "home/ada\\docs/report.pdf"
                                 << "pdf"
                                 << "report.pdf";
        QTest::newRow("only dots, text") << "..."
                                         << "txt"
                                         << "attachment.txt";
        // The folder part is removed first, which leaves "..", and a name made only of dots is
        // then replaced by the fallback.
        QTest::newRow("only dots, pdf") << "a/.."
                                        << "pdf"
                                        << "attachment.pdf";
        QTest::newRow("empty") << ""
                               << "txt"
                               << "attachment.txt";
        // U+202E makes the text after it display backwards, so this name would look like
        // "invoiceexe.pdf". Dropping the character shows the real ending, and the pdf extension
        // passed in does not replace it.
        QTest::newRow("direction override") << "invoice\u202Efdp.exe"
                                            << "pdf"
                                            << "invoicefdp.exe";
        QTest::newRow("tab and line feed") << "a\tb\nc.txt"
                                           << "txt"
                                           << "abc.txt";
        QTest::newRow("c1 control") << "a\u0085b.txt"
                                    << "txt"
                                    << "ab.txt";
        // Runs of spaces shrink to one and the ends are trimmed, but the single space before the
        // dot is inside the name and stays.
        QTest::newRow("runs of spaces") << "  my    notes .txt "
                                        << "txt"
                                        << "my notes .txt";
        QTest::newRow("200 characters") << QString(200, u'n') << "txt" << QString(120, u'n');
        // The input has 124 characters. Cutting at 120 leaves 119 letters and a space, so trimming
        // has to happen after the cut or the name would end in that space.
        QTest::newRow("cut then trimmed")
            << QString(119, u'n') + QStringLiteral(" tail") << "txt" << QString(119, u'n');
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(QString, ext);
        QFETCH(QString, cleaned);
        QCOMPARE(AttachmentPrep::fileName(name, ext), cleaned);
    }

    // Photos are sent as JPEG, so the last suffix is replaced by .jpg, or .jpg is added when there
    // is none. Only the last one goes: "a.b.png" becomes "a.b.jpg".
    void photoNames()
    {
        QCOMPARE(AttachmentPrep::photoName(QStringLiteral("Photos/IMG_0001.HEIC")), QStringLiteral("IMG_0001.jpg"));
        QCOMPARE(AttachmentPrep::photoName(QStringLiteral("scan")), QStringLiteral("scan.jpg"));
        QCOMPARE(AttachmentPrep::photoName(QStringLiteral("a.b.png")), QStringLiteral("a.b.jpg"));
    }

    // Documents keep their bytes and get no thumbnail; only the name is cleaned. The fallback name
    // takes its extension from the detected kind, and preparing the same content twice gives two
    // different ids.
    void documentsPassUnchanged()
    {
        const QByteArray pdf = "%PDF-1.4\n" + QByteArray(100, 'x');
        const auto prepared = AttachmentPrep::prepare(pdf, QStringLiteral("dir/Quote.pdf"));
        const auto *file = std::get_if<OutgoingAttachment>(&prepared);
        QVERIFY(file);
        QCOMPARE(file->kind, OutgoingAttachment::Kind::Pdf);
        QCOMPARE(file->name, QStringLiteral("Quote.pdf"));
        QCOMPARE(file->data, pdf);
        QCOMPARE(file->thumbnail, std::nullopt);

        const auto text = AttachmentPrep::prepare("notes", QStringLiteral(".."));
        QCOMPARE(std::get<OutgoingAttachment>(text).name, QStringLiteral("attachment.txt"));
        QVERIFY(std::get<OutgoingAttachment>(AttachmentPrep::prepare("a", "x")).id
                != std::get<OutgoingAttachment>(AttachmentPrep::prepare("a", "x")).id);
    }

    void prepareRefusals_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("error");
        const QByteArray pdfHead("%PDF-");
        // Empty data is reported as unreadable, not as a wrong type, although kind() finds no kind
        // for it either.
        QTest::newRow("empty") << QByteArray() << int(AttachmentError::Unreadable);
        // Five bytes of header plus the limit minus 4 make exactly one byte more than the limit.
        QTest::newRow("pdf one byte over")
            << pdfHead + QByteArray(AttachmentPrep::maxFileBytes - 4, 'x') << int(AttachmentError::Size);
        QTest::newRow("text over") << QByteArray(AttachmentPrep::maxFileBytes + 1, 'x') << int(AttachmentError::Size);
        QTest::newRow("binary") << QByteArray("\x00\x01\x02garbage", 10) << int(AttachmentError::Type);
        // The signature alone does not make a photo: the bytes are recognised as PNG, fail to
        // decode and are refused by type.
        QTest::newRow("broken png") << QByteArray("\x89PNG\r\n\x1A\nnot really") << int(AttachmentError::Type);
    }
    void prepareRefusals()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, error);
        const auto prepared = AttachmentPrep::prepare(data, QStringLiteral("f"));
        QVERIFY(std::holds_alternative<AttachmentError>(prepared));
        QCOMPARE(int(std::get<AttachmentError>(prepared)), error);
    }

    // Counterpart of the row that is one byte over: 5 header bytes plus the limit minus 5 hit the
    // limit exactly, which is still allowed.
    void pdfAtTheLimitPasses()
    {
        const QByteArray pdf = "%PDF-" + QByteArray(AttachmentPrep::maxFileBytes - 5, 'x');
        QVERIFY(std::holds_alternative<OutgoingAttachment>(AttachmentPrep::prepare(pdf, QStringLiteral("a.pdf"))));
    }

    void photosAreReencoded_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("sent");
        QTest::addColumn<QSize>("thumb");
        // The longer side is brought down to 2048, so the width becomes 1000 × 2048 / 3000 =
        // 682.67, cut to 682. The thumbnail's longer side is 240, and 682 × 240 / 2048 = 79.9 is
        // cut to 79.
        QTest::newRow("large png") << encoded(picture(1000, 3000), "png") << "shot.png" << QSize(682, 2048)
                                   << QSize(79, 240);
        // Both sides are already within the two limits, so neither the photo nor its thumbnail is
        // enlarged.
        QTest::newRow("small jpeg") << encoded(picture(200, 100), "jpeg") << "x.jpeg" << QSize(200, 100)
                                    << QSize(200, 100);
        // No recognised first bytes, yet the decoder reads it: sent as a JPEG image.
        QTest::newRow("bmp") << encoded(picture(600, 300), "bmp") << "scan.bmp" << QSize(600, 300) << QSize(240, 120);
    }
    void photosAreReencoded()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, name);
        QFETCH(QSize, sent);
        QFETCH(QSize, thumb);
        const auto prepared = AttachmentPrep::prepare(data, name);
        const auto *file = std::get_if<OutgoingAttachment>(&prepared);
        QVERIFY(file);
        QCOMPARE(file->kind, OutgoingAttachment::Kind::Image);
        QVERIFY(file->data.startsWith("\xFF\xD8\xFF"));
        // Within a pixel of the expected size: scalers round differently.
        const QSize got = decoded(file->data).size();
        QVERIFY2(qAbs(got.width() - sent.width()) <= 1 && qAbs(got.height() - sent.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(got.width()).arg(got.height())));
        // The presence test comes first because the optional must hold a value before it is
        // dereferenced; the thumbnail has to be a JPEG as well.
        QVERIFY(file->thumbnail && file->thumbnail->startsWith("\xFF\xD8\xFF"));
        const QSize small = decoded(*file->thumbnail).size();
        QVERIFY2(qAbs(small.width() - thumb.width()) <= 1 && qAbs(small.height() - thumb.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(small.width()).arg(small.height())));
        QVERIFY(file->name.endsWith(QLatin1String(".jpg")));
        // Catches a name such as "shot.png.jpg", which the check on the ending alone would let
        // through.
        QVERIFY(!file->name.contains(QLatin1String(".png")));
    }

    void photosAreTurnedUpright()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        // Whether an orientation can be stored depends on the JPEG plugin in use, so the test is
        // skipped where it cannot build its input.
        if (!writer.supportsOption(QImageIOHandler::ImageTransformation))
            QSKIP("this JPEG writer cannot record an orientation");
        // The pixels are written as 400×200 with a quarter turn recorded beside them, so the
        // upright picture that gets sent must measure 200×400.
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
        QVERIFY(writer.write(picture(400, 200)));
        const auto prepared = AttachmentPrep::prepare(bytes, QStringLiteral("p.jpg"));
        QCOMPARE(decoded(std::get<OutgoingAttachment>(prepared).data).size(), QSize(200, 400));
    }

    // JPEG has no alpha channel, and a fully transparent pixel holds black underneath, so the
    // photo has to be laid on white before encoding. The check allows a little less than full
    // white because JPEG is lossy.
    void transparencyBecomesWhite()
    {
        QImage clear(10, 10, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        const auto prepared = AttachmentPrep::prepare(encoded(clear, "png"), QStringLiteral("c.png"));
        const QColor corner = decoded(std::get<OutgoingAttachment>(prepared).data).pixelColor(0, 0);
        QVERIFY2(corner.lightness() > 240, qPrintable(corner.name()));
    }

    // The number of files is judged before their sizes, so five files report Count even when one
    // is also too big. The limits themselves are allowed: 10 MiB for one file and 10 + 10 + 5 = 25
    // MiB together both pass.
    void limits_data()
    {
        const qint64 mib = 1 << 20;
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<std::optional<AttachmentError>>("error");
        QTest::newRow("none") << QList<qint64>{} << std::optional<AttachmentError>();
        QTest::newRow("four small") << QList<qint64>{1, 2, 3, 4} << std::optional<AttachmentError>();
        QTest::newRow("five small") << QList<qint64>{1, 2, 3, 4, 5} << std::optional(AttachmentError::Count);
        QTest::newRow("five, one too big: count first")
            << QList<qint64>{11 * mib, 1, 1, 1, 1} << std::optional(AttachmentError::Count);
        QTest::newRow("one at 10 MiB") << QList<qint64>{10 * mib} << std::optional<AttachmentError>();
        QTest::newRow("one over 10 MiB") << QList<qint64>{10 * mib + 1} << std::optional(AttachmentError::Size);
        // Each file is under 10 MiB, so only the sum of 28 MiB can trip the check.
        QTest::newRow("four of 7 MiB") << QList<qint64>{7 * mib, 7 * mib, 7 * mib, 7 * mib}
                                       << std::optional(AttachmentError::Total);
        QTest::newRow("exactly 25 MiB") << QList<qint64>{10 * mib, 10 * mib, 5 * mib}
                                        << std::optional<AttachmentError>();
    }
    void limits()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(std::optional<AttachmentError>, error);
        QList<OutgoingAttachment> files;
        for (qint64 size : sizes)
            files.append(sized(size));
        QCOMPARE(AttachmentPrep::validate(files), error);
    }

    // The numbers 4 and 25 are spelled out in the messages, so a changed limit needs a changed
    // text. A new error has to join allAttachmentErrors, and the count here goes up with it.
    void messages()
    {
        QCOMPARE(attachmentErrorMessage(AttachmentError::Count),
                 QStringLiteral("You can send up to 4 files at a time."));
        QCOMPARE(attachmentErrorMessage(AttachmentError::Total),
                 QStringLiteral("Those files come to more than 25 MB together. Send fewer at a time."));
        QCOMPARE(allAttachmentErrors().size(), 5);
        for (AttachmentError error : allAttachmentErrors())
            QVERIFY(attachmentErrorMessage(error).endsWith(u'.'));
    }

    // Picked files are read only when they are plain files, never past the limit.
    void readingPickedFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString plain = dir.filePath(QStringLiteral("My Notes.txt"));
        {
            // The inner block closes the file, which flushes it to disk before it is read back.
            QFile out(plain);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("hello");
        }
        QCOMPARE(std::get<QByteArray>(AttachmentPrep::readFile(plain)), QByteArray("hello"));
        QCOMPARE(std::get<OutgoingAttachment>(AttachmentPrep::prepareFile(plain)).name, QStringLiteral("My Notes.txt"));

        // Gives the error as a number, or -1 when the file was read, so an unexpected success
        // fails the comparison instead of throwing from std::get.
        const auto refused = [](const QString &path) {
            const auto read = AttachmentPrep::readFile(path);
            return std::holds_alternative<AttachmentError>(read) ? int(std::get<AttachmentError>(read)) : -1;
        };
        const QString fifo = dir.filePath(QStringLiteral("pipe"));
        // Opening a pipe for reading normally blocks until someone opens it for writing, so a
        // reader that does not guard against this would hang the test here.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QCOMPARE(refused(fifo), int(AttachmentError::Unreadable)); // returns at once, no writer needed
        QCOMPARE(refused(dir.path()), int(AttachmentError::Unreadable));
        // This device never reaches an end, so it has to be turned away for what it is and not by
        // reading until a limit is met.
        QCOMPARE(refused(QStringLiteral("/dev/zero")), int(AttachmentError::Unreadable));
        QCOMPARE(refused(dir.filePath(QStringLiteral("missing"))), int(AttachmentError::Unreadable));

        // Sparse: takes no disk space, but announces more than any file may be.
        const QString huge = dir.filePath(QStringLiteral("huge.bin"));
        {
            QFile out(huge);
            QVERIFY(out.open(QIODevice::WriteOnly));
            QVERIFY(out.resize(AttachmentPrep::maxImageBytes + 1));
        }
        QCOMPARE(refused(huge), int(AttachmentError::Size));
        // prepareFile passes the read error on unchanged. The file holds only zero bytes, which
        // would be refused by type if the content were judged before the size.
        QCOMPARE(int(std::get<AttachmentError>(AttachmentPrep::prepareFile(huge))), int(AttachmentError::Size));
    }

    void captureBody()
    {
        // All three keys are written even when there is nothing to put in them.
        QCOMPARE(CaptureBody::json(QString(), QString(), {}),
                 QByteArray("{\"text\":\"\",\"cid\":\"\",\"attachments\":[]}"));
        // This file has a thumbnail on purpose, so that the test can show it is left out of the
        // body.
        const OutgoingAttachment abc{QUuid::createUuid(), QStringLiteral("a \"b\".txt"), OutgoingAttachment::Kind::Text,
                                     "abc", QByteArray("thumb")};
        const OutgoingAttachment two{QUuid::createUuid(), QStringLiteral("Grüße.pdf"), OutgoingAttachment::Kind::Pdf,
                                     "%PDF-", std::nullopt};
        // The expected text below is typed with single quotes that are swapped for double ones, to
        // spare a second layer of escapes. "abc" is three bytes and so becomes the four base64
        // characters YWJj without padding.
        const QByteArray body
            = CaptureBody::json(QStringLiteral("line\n\"quoted\""), QStringLiteral("c-1"), {abc, two});
        // Written exactly so, escapes and all.
        const QByteArray expected = QByteArrayLiteral("{'text':'line\\n\\'quoted\\'','cid':'c-1',"
                                                      "'attachments':[{'name':'a \\'b\\'.txt','data':'YWJj'},")
                                        .replace('\'', '"');
        // Only the start is compared byte for byte, up to the comma after the first file; the rest
        // is checked by parsing.
        QVERIFY2(body.startsWith(expected), body.left(120).constData());
        QVERIFY(!body.contains("thumb") && !body.contains("kind"));
        QJsonParseError error;
        // Reading the hand-written body with Qt's parser shows that it is valid JSON and that line
        // breaks, quotes and non-ASCII names come back as they went in.
        const QJsonObject parsed = QJsonDocument::fromJson(body, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(parsed.value("text").toString(), QStringLiteral("line\n\"quoted\""));
        const QJsonArray files = parsed.value("attachments").toArray();
        QCOMPARE(files.size(), 2);
        QCOMPARE(files[1].toObject().value("name").toString(), QStringLiteral("Grüße.pdf"));
        QCOMPARE(QByteArray::fromBase64(files[1].toObject().value("data").toString().toLatin1()), QByteArray("%PDF-"));
    }

    // The count is used only when the badge is on and a count is known; otherwise the third
    // argument, 7 here, is returned. In the second row the 0 is ignored because known is false.
    void badgeCount_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("result");
        QTest::newRow("on with count") << true << 3 << true << 3;
        QTest::newRow("on without count") << true << 0 << false << 7;
        QTest::newRow("off") << false << 3 << true << 7;
    }
    void badgeCount()
    {
        QFETCH(bool, enabled);
        QFETCH(int, count);
        QFETCH(bool, known);
        QFETCH(int, result);
        QCOMPARE(BadgeCount::choose(enabled, known ? std::optional(count) : std::nullopt, 7), result);
    }
};

VEZARU_TEST_MAIN(TestAttachments)
#include "tst_attachments.moc"
