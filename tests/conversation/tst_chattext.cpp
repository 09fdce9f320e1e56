// The assistant's words as shown: light Markdown into styled runs (links only
// for http, https and mailto), shortening for glances, and reply choices.
#include "TestMain.h"
#include "conversation/ChatMarkdown.h"
#include "conversation/ReplyChoices.h"

#include <QTest>

namespace {

// One line per text: plain runs as they are, styled ones as {flags:text},
// a link as {...l=address:text}.
QString render(const ChatText &text)
{
    QString out;
    for (const ChatRun &run : text.runs) {
        // Flags are added in a fixed order, b, i, s, c and then the link, so a given style has one
        // spelling and expected strings can be compared directly.
        QString flags;
        if (run.strong)
            flags += u'b';
        if (run.emphasis)
            flags += u'i';
        if (run.strike)
            flags += u's';
        if (run.code)
            flags += u'c';
        if (!run.link.isEmpty())
            flags += QStringLiteral("l=") + run.link;
        // Unstyled runs are written bare, so neighbouring plain runs look like one. The explicit
        // QString gives both arms of the conditional the same type even where + yields a string
        // builder.
        out += flags.isEmpty() ? run.text : QString(u'{' + flags + u':' + run.text + u'}');
    }
    return out;
}

} // namespace

// Table-driven checks of three text helpers. Styled results pass through render(), so each
// expected value is one readable string and a wrong style, link or run boundary between styled
// parts shows up as a text difference.
class TestChatText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markdown_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Just words."
                               << "Just words.";
        QTest::newRow("strong and emphasis") << "**bold** and _soft_"
                                             << "{b:bold} and {i:soft}";
        QTest::newRow("other spellings") << "*a* __b__"
                                         << "{i:a} {b:b}";
        QTest::newRow("both") << "***both***"
                              << "{bi:both}";
        // One strong span becomes three runs, because a run has a single style and the middle word
        // adds emphasis.
        QTest::newRow("nested") << "**a _b_ c**"
                                << "{b:a }{bi:b}{b: c}";
        // Underscores between letters are not marks, so identifiers survive.
        QTest::newRow("inside a word") << "snake_case_name"
                                       << "snake_case_name";
        QTest::newRow("unpaired") << "**never closed"
                                  << "**never closed";
        QTest::newRow("arithmetic") << "2 * 3 * 4"
                                    << "2 * 3 * 4";
        // Marks inside a code span stay literal; only the backticks go.
        QTest::newRow("code keeps marks") << "run `make *all*` now"
                                          << "run {c:make *all*} now";
        QTest::newRow("unclosed code") << "a ` b"
                                       << "a ` b";
        QTest::newRow("strike") << "~~gone~~ here"
                                << "{s:gone} here";
        QTest::newRow("escapes") << "\\*not\\* \\_this\\_"
                                 << "*not* _this_";
        // Block syntax is left as typed: headings, bullets and numbers keep their signs and line
        // breaks.
        QTest::newRow("heading stays") << "# Plan\n- one\n1. two"
                                       << "# Plan\n- one\n1. two";
        QTest::newRow("line breaks stay") << "one\n\ntwo  \nthree"
                                          << "one\n\ntwo  \nthree";
        QTest::newRow("html is text") << "<b>hi</b> <script>x()</script>"
                                      << "<b>hi</b> <script>x()</script>";
        QTest::newRow("link") << "[the site](https://example.com/a?b=1)"
                              << "{l=https://example.com/a?b=1:the site}";
        // The link covers two styles, so both runs must carry the address or half of the words
        // would not be clickable.
        QTest::newRow("styled link") << "[**bold** link](http://e.com)"
                                     << "{bl=http://e.com:bold}{l=http://e.com: link}";
        QTest::newRow("link with title") << "[t](https://e.com \"Title\")"
                                         << "{l=https://e.com:t}";
        QTest::newRow("mailto link") << "[write](mailto:ada@example.com)"
                                     << "{l=mailto:ada@example.com:write}";
        QTest::newRow("autolink") << "see <https://e.com/x>"
                                  << "see {l=https://e.com/x:https://e.com/x}";
        // The mailto: prefix is added to the address but not to the words shown.
        QTest::newRow("mail autolink") << "<ada@example.com>"
                                       << "{l=mailto:ada@example.com:ada@example.com}";
        QTest::newRow("unclosed link") << "[a](https://e.com"
                                       << "[a](https://e.com";
        QTest::newRow("brackets alone") << "[not a link] (x)"
                                        << "[not a link] (x)";
        // Every other scheme keeps its words and loses the link.
        QTest::newRow("app scheme") << "[Tap here](vezaru:signout)"
                                    << "Tap here";
        QTest::newRow("file") << "[report](file:///etc/passwd)"
                              << "report";
        // The parentheses within the address are balanced, so all of it is consumed and no stray
        // bracket stays behind the x.
        QTest::newRow("script") << "[x](javascript:alert(1))"
                                << "x";
        QTest::newRow("data") << "[x](data:text/html,hi)"
                              << "x";
        QTest::newRow("made up") << "[x](ms-settings:privacy)"
                                 << "x";
        QTest::newRow("no scheme") << "[x](//evil.example)"
                                   << "x";
        // An allowed scheme is not enough for a web link: without a host it is dropped too.
        QTest::newRow("no host") << "[x](http:evil)"
                                 << "x";
        QTest::newRow("file autolink") << "<file:///etc/passwd>"
                                       << "file:///etc/passwd";
        QTest::newRow("app autolink") << "<vezaru:signout>"
                                      << "vezaru:signout";
        // The scheme is compared without regard to case, and the address is kept as written.
        QTest::newRow("scheme case") << "[x](HTTPS://e.com)"
                                     << "{l=HTTPS://e.com:x}";
    }
    void markdown()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(render(ChatMarkdown::attributed(text)), shown);
    }

    void plain()
    {
        QCOMPARE(ChatMarkdown::plain(QStringLiteral("**Hi** _there_, [Ada](https://e.com)")),
                 QStringLiteral("Hi there, Ada"));
        QCOMPARE(ChatMarkdown::plain(QStringLiteral("# Title")), QStringLiteral("# Title"));
        QCOMPARE(ChatMarkdown::plain(QString()), QString());
    }

    // The limit counts characters as seen, and the three dots come on top of it.
    void truncated_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("shortened");
        // Six characters give "Wait, ". Cutting back to the space leaves "Wait,", and the comma
        // goes before the dots are added.
        QTest::newRow("comma dropped") << "Wait, what is this" << 6 << "Wait..." << true;
        // Ten characters end inside "there", so the cut moves back to the space after "Hello".
        QTest::newRow("back to a word") << "Hello there, friend" << 10 << "Hello..." << true;
        QTest::newRow("no space: hard cut") << "abcdefghij" << 4 << "abcd..." << true;
        // The one space within the limit is the first character. Cutting back to it leaves no
        // words, just the dots.
        QTest::newRow("only leading space") << " abcdefgh" << 5 << "..." << true;
        QTest::newRow("fits") << "short" << 5 << "short" << false;
        // Zero switches shortening off rather than allowing no characters.
        QTest::newRow("no limit") << "short" << 0 << "short" << false;
        // Marks are gone before counting: twelve characters of "Hello there friend" end with the
        // space after "there".
        QTest::newRow("styles kept") << "**Hello** there friend" << 12 << "{b:Hello} there..." << true;
        // Each emoji takes two UTF-16 units, so a limit of two keeps four units.
        QTest::newRow("emoji not split") << QString::fromUtf8("\U0001F600\U0001F600\U0001F600 x") << 2
                                         << QString::fromUtf8("\U0001F600\U0001F600...") << true;
        // A flag is two code points and four UTF-16 units but counts as one character; cutting
        // between the two would show a different sign.
        QTest::newRow("flags not split") << QString::fromUtf8("\U0001F1EE\U0001F1F1\U0001F1EF\U0001F1F5 and") << 1
                                         << QString::fromUtf8("\U0001F1EE\U0001F1F1...") << true;
        QTest::newRow("characters as seen")
            << "\u00e9\u0301\u00e9\u0301\u00e9\u0301 x" << 2 << "\u00e9\u0301\u00e9\u0301..." << true;
    }
    void truncated()
    {
        QFETCH(QString, text);
        QFETCH(int, limit);
        QFETCH(QString, shown);
        QFETCH(bool, shortened);
        const auto [result, cut] = ChatMarkdown::truncated(ChatMarkdown::attributed(text), limit);
        QCOMPARE(render(result), shown);
        QCOMPARE(cut, shortened);
        // The dots must be a run of their own without style, so they do not take on the bold or
        // the link of the words before them.
        if (cut)
            QVERIFY(result.runs.last().text == u"..." && result.runs.last().sameStyle(ChatRun{}));
    }

    void choices_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("choices");
        QTest::newRow("three") << "Shall I?\n[[choices:Yes|No|Later]]"
                               << "Shall I?" << QStringList{"Yes", "No", "Later"};
        QTest::newRow("none") << "Just text."
                              << "Just text." << QStringList{};
        // Pieces are trimmed and compared without case, and the first spelling wins. Three pieces
        // become two choices.
        QTest::newRow("case twins count once") << "Ok? [[choices: Yes | yes |No]]"
                                               << "Ok?" << QStringList{"Yes", "No"};
        // A single choice is none at all, yet the marker is still removed from the text.
        QTest::newRow("one") << "Go? [[choices:Yes]]"
                             << "Go?" << QStringList{};
        QTest::newRow("five") << "Pick [[choices:a|b|c|d|e]]"
                              << "Pick" << QStringList{};
        // Blank pieces are dropped before counting, so four pieces become two valid choices.
        QTest::newRow("empty pieces") << "Pick [[choices:a|| |b]]"
                                      << "Pick" << QStringList{"a", "b"};
        QTest::newRow("48 kept") << QString("P [[choices:" + QString(48, u'x') + "|b]]") << "P"
                                 << QStringList{QString(48, u'x'), "b"};
        // One character past the 48 allowed, and no choices are offered; the text still loses its
        // marker.
        QTest::newRow("49 drops all") << QString("P [[choices:" + QString(49, u'x') + "|b]]") << "P" << QStringList{};
        QTest::newRow("line feed inside") << "P [[choices:a\nb|c]]"
                                          << "P" << QStringList{};
        // Choices count only at the end of a reply. With text behind the marker they are dropped,
        // and the two parts are joined by a line break.
        QTest::newRow("text after") << "Before [[choices:a|b]] after"
                                    << "Before\nafter" << QStringList{};
        QTest::newRow("only text after") << "[[choices:a|b]] after"
                                         << "after" << QStringList{};
        // The last marker is the one read; an earlier one stays in the text untouched.
        QTest::newRow("two markers") << "A [[choices:x|y]] B [[choices:c|d]]"
                                     << "A [[choices:x|y]] B" << QStringList{"c", "d"};
        // Without a closing bracket, everything from the marker on is cut, including the words
        // after it.
        QTest::newRow("unclosed") << "Text [[choices:a|b and more"
                                  << "Text" << QStringList{};
        // Whitespace behind the marker does not count as text, so the choices stand.
        QTest::newRow("blank after") << "T [[choices:a|b]]  \n\t"
                                     << "T" << QStringList{"a", "b"};
        QTest::newRow("brackets in a choice") << "T [[choices:a [[b|c]]"
                                              << "T" << QStringList{};
    }
    void choices()
    {
        QFETCH(QString, reply);
        QFETCH(QString, text);
        QFETCH(QStringList, choices);
        QCOMPARE(ReplyChoices::split(reply), (ReplyChoices::Split{text, choices}));
        // The plain form does not look for markers: the reply stays whole and has no choices.
        QCOMPARE(ReplyChoices::Split::plain(reply), (ReplyChoices::Split{reply, {}}));
    }
};

VEZARU_TEST_MAIN(TestChatText)
#include "tst_chattext.moc"
