/*
 * Checks how sign-in and join links, browser callbacks, start-page addresses and user-facing
 * messages are accepted, refused or built. Most tests come in pairs: a function ending in _data
 * fills a table, and Qt Test runs the function of the same name once per row, which fetches the
 * columns and compares one result. The parsers share a pattern of scheme and host first, then the
 * first query item of a given name, then its exact shape, with an empty optional for refusal. The
 * later tests follow the browser sign-in itself, from random strings and the challenge through the
 * start address to the verdict on a returned callback. The constants at the top are shared by the
 * tables, so changing a length or a letter there shifts the meaning of many rows.
 */
#include "TestMain.h"
#include "base/QueryItems.h"
#include "session/GoogleSignIn.h"
#include "session/JoinLink.h"
#include "session/NativeSignIn.h"
#include "session/SignInCrypto.h"
#include "session/SignInLink.h"

#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>

namespace {
// Exactly 64 lower-case hex digits, the accepted shape of a sign-in code. The two values below are
// one character short and one too long, and the added character is itself a hex digit, so length
// is the only thing wrong with them.
const QString hex64 = QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef");
const QString hex63 = hex64.left(63);
const QString hex65 = hex64 + QLatin1Char('a');
// Differs from the valid code only in the case of the letters a to f, so a row using it isolates
// the lower-case rule.
const QString upperHex64 = hex64.toUpper();
// 16 characters, the shortest state that passes, with both letter cases, an underscore and a dash.
// Rows cut it to 15 or replace its last character to step just outside the rule.
const QString state16 = QStringLiteral("abcdefghijKLMN_-");
const QString code16 = QStringLiteral("CODE_code-012345");

// Uses QUrl's default tolerant parsing, which repairs some input instead of refusing it, so the
// parser under test receives whatever QUrl made of the text.
QUrl link(const QString &text)
{
    return QUrl(text);
}
} // namespace

// Qt Test stores column values as QVariant, so addColumn and QFETCH need these optional types
// known to the meta-type system. The declarations must stand at global scope, before the first use
// in a table.
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<NativeSignIn::Callback>)
Q_DECLARE_METATYPE(std::optional<GoogleSignIn::Callback>)

class TestSignInLinks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Two families of link are accepted: the app scheme with host signin and any path, and https
    // with an allowed host and one of two exact paths. Both then need a first k item of 64
    // lower-case hex digits.
    void signInLink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<QString>>("code");
        const std::optional<QString> none;
        const std::optional<QString> good(hex64);
        QTest::newRow("app scheme") << "vezaru://signin?k=" + hex64 << good;
        // QUrl lower-cases scheme and host while parsing, so capitals there make no difference.
        // Item names and paths keep their case, which is why a capital K or /Auth/App is refused
        // further down.
        QTest::newRow("app scheme, host in capitals") << "vezaru://SIGNIN?k=" + hex64 << good;
        QTest::newRow("scheme in capitals") << "VEZARU://signin?k=" + hex64 << good;
        QTest::newRow("app scheme, any path") << "vezaru://signin/x/y?k=" + hex64 << good;
        QTest::newRow("capital K") << "vezaru://signin?K=" + hex64 << none;
        QTest::newRow("other host") << "vezaru://join?k=" + hex64 << none;
        // Without the two slashes there is no authority: signin becomes the path and the host is
        // empty.
        QTest::newRow("no host") << "vezaru:signin?k=" + hex64 << none;
        // Text before the @ is user information, so the host here is evil.example although the
        // link seems to start with signin.
        QTest::newRow("user part hides host") << "vezaru://signin@evil.example?k=" + hex64 << none;
        QTest::newRow("https verify") << "https://vezaru.example/auth/verify?k=" + hex64 << good;
        QTest::newRow("https app, host in capitals") << "https://Vezaru.Example/auth/app?k=" + hex64 << good;
        QTest::newRow("https trailing slash") << "https://vezaru.example/auth/verify/?k=" + hex64 << none;
        QTest::newRow("https other path") << "https://vezaru.example/auth/login?k=" + hex64 << none;
        QTest::newRow("https path in capitals") << "https://vezaru.example/Auth/App?k=" + hex64 << none;
        // %61 is the letter a, and decoding an unreserved character does not change what a path
        // means, so this equals /auth/app.
        QTest::newRow("https path with an encoded letter is the same path")
            << "https://vezaru.example/auth/%61pp?k=" + hex64 << good;
        // An encoded slash must stay different from a real one. A fully decoded path would read
        // /auth/app and match, so the comparison cannot be made on that form.
        QTest::newRow("https encoded slash") << "https://vezaru.example/auth%2Fapp?k=" + hex64 << none;
        QTest::newRow("https other host") << "https://evil.example/auth/app?k=" + hex64 << none;
        QTest::newRow("https look-alike host") << "https://vezaru.example.evil.example/auth/app?k=" + hex64 << none;
        QTest::newRow("plain http") << "http://vezaru.example/auth/verify?k=" + hex64 << none;
        QTest::newRow("javascript") << "javascript:alert(1)//signin?k=" + hex64 << none;
        // The path is one that https would accept, so only the scheme causes the refusal.
        QTest::newRow("file") << "file:///auth/app?k=" + hex64 << none;
        // The first k decides alone. A good first one is used whatever follows, and a malformed or
        // valueless first one is not rescued by a valid second one, as the next two rows show.
        QTest::newRow("two k, first wins") << "vezaru://signin?k=" + hex64 + "&k=" + hex63 << good;
        QTest::newRow("two k, first malformed") << "vezaru://signin?k=" + hex63 + "&k=" + hex64 << none;
        QTest::newRow("k without value, then valid") << "vezaru://signin?k&k=" + hex64 << none;
        QTest::newRow("extra items") << "vezaru://signin?a=1&k=" + hex64 + "&state=x" << good;
        QTest::newRow("upper-case hex") << "vezaru://signin?k=" + upperHex64 << none;
        QTest::newRow("63 characters") << "vezaru://signin?k=" + hex63 << none;
        QTest::newRow("65 characters") << "vezaru://signin?k=" + hex65 << none;
        // The value is decoded to 64 digits plus a line break. A regular expression ending in a
        // plain $ would let that final newline through, so the pattern has to be anchored to the
        // true end of the string.
        QTest::newRow("trailing encoded newline") << "vezaru://signin?k=" + hex64 + "%0A" << none;
        QTest::newRow("trailing encoded space") << "vezaru://signin?k=" + hex64 + "%20" << none;
        // %30 is the digit 0, and mid(1) drops the leading 0 of the constant, so decoding gives
        // back the full 64 digits. The shape is therefore checked after decoding, not on the raw
        // text.
        QTest::newRow("percent-encoded digits") << "vezaru://signin?k=%30" + hex64.mid(1) << good;
        QTest::newRow("no query") << "vezaru://signin" << none;
        QTest::newRow("empty query") << "vezaru://signin?" << none;
        QTest::newRow("empty k") << "vezaru://signin?k=" << none;
        // What follows # is the fragment, not the query, so no k item exists.
        QTest::newRow("fragment only") << "vezaru://signin#k=" + hex64 << none;
    }
    void signInLink()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<QString>, code);
        QCOMPARE(SignInLink::parse(link(url)), code);
    }

    void signInLinkWithRawNewline()
    {
        // A pasted link with a line break never yields a code that holds one.
        const QStringList texts = {"vezaru://signin?k=" + hex64 + "\n", "vezaru://signin?k=" + hex64 + "\r\n",
                                   "vezaru://signin?k=\n" + hex64};
        for (const QString &text : texts) {
            const auto code = SignInLink::parse(QUrl(text));
            // Either outcome passes: no code at all, or exactly the 64 digits. Testing for an
            // empty optional first also keeps the dereference valid.
            QVERIFY(!code || *code == hex64);
        }
    }

    // The signed-in flag changes only the action, from Redeem to AskFirst; the code travels along
    // in both cases. A link that does not parse gives no opening at all, even when someone is
    // signed in, so there is nothing to ask about.
    void openingALinkWhileSignedInAsksFirst()
    {
        const QUrl url("vezaru://signin?k=" + hex64);
        using Action = SignInLink::Opening::Action;
        QCOMPARE(SignInLink::open(url, false), std::optional<SignInLink::Opening>({Action::Redeem, hex64}));
        QCOMPARE(SignInLink::open(url, true), std::optional<SignInLink::Opening>({Action::AskFirst, hex64}));
        QCOMPARE(SignInLink::open(QUrl("vezaru://signin?k=" + hex63), true), std::optional<SignInLink::Opening>());
        QVERIFY(!SignInLink::switchAccountQuestion().isEmpty());
    }

    // QUrl reports hosts in lower case, so a list entry with a capital letter would never equal
    // one in an exact comparison and its links would stop working.
    void allowedHostsAreLowerCase()
    {
        QVERIFY(!SignInLink::allowedHosts().isEmpty());
        for (const QString &host : SignInLink::allowedHosts())
            QCOMPARE(host, host.toLower());
    }

    void email_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain") << "ada@example.com" << true;
        // Whitespace around the address is ignored and capitals are allowed, so pasted text
        // passes. Whitespace inside the address is refused in the rows below.
        QTest::newRow("spaces and newline around") << "  Ada@Example.com \n" << true;
        QTest::newRow("no dot after @") << "ada@example" << false;
        QTest::newRow("two @") << "ada@@example.com" << false;
        QTest::newRow("second @ later") << "ada@ex@ample.com" << false;
        QTest::newRow("space inside") << "ada lovelace@example.com" << false;
        // U+00A0 lies outside ASCII, so a check for plain spaces and tabs alone would miss it.
        QTest::newRow("non-breaking space inside") << QStringLiteral("ada\u00A0x@example.com") << false;
        QTest::newRow("tab inside") << "ada@exa\tmple.com" << false;
        // The whole text has to be one address. A check satisfied by a single line would accept
        // this, since the first line is valid by itself.
        QTest::newRow("newline inside") << "ada@example.com\nx@y.z" << false;
        QTest::newRow("nothing before @") << "@example.com" << false;
        QTest::newRow("dot at end") << "ada@example." << false;
        QTest::newRow("empty") << "" << false;
    }
    void email()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QCOMPARE(SignInLink::isValidEmail(text), valid);
    }

    // A group id is g- followed by exactly 12 lower-case letters or digits: abc123def456 is 12,
    // and the rows with 11 and 13 sit on either side. The item name g is case-sensitive too.
    void joinLink_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<QString>>("group");
        const std::optional<QString> none;
        const std::optional<QString> good(QStringLiteral("g-abc123def456"));
        QTest::newRow("plain") << "vezaru://join?g=g-abc123def456" << good;
        QTest::newRow("mixed case scheme and host") << "Vezaru://JOIN?g=g-abc123def456" << good;
        QTest::newRow("capital G item") << "vezaru://join?G=g-abc123def456" << none;
        QTest::newRow("capital in id") << "vezaru://join?g=g-Abc123def456" << none;
        QTest::newRow("11 characters") << "vezaru://join?g=g-abc123def45" << none;
        QTest::newRow("13 characters") << "vezaru://join?g=g-abc123def4567" << none;
        QTest::newRow("no g- prefix") << "vezaru://join?g=abc123def456" << none;
        // As with sign-in codes, only the first g counts, so a valid one behind a bad or valueless
        // one is not used.
        QTest::newRow("first malformed, second valid") << "vezaru://join?g=bad&g=g-abc123def456" << none;
        QTest::newRow("first valueless") << "vezaru://join?g&g=g-abc123def456" << none;
        // Join and sign-in links share a scheme and are told apart by the host, so a well-formed
        // group id under signin is still refused.
        QTest::newRow("host signin") << "vezaru://signin?g=g-abc123def456" << none;
        QTest::newRow("other scheme") << "https://join?g=g-abc123def456" << none;
        // %2D is a dash, so the decoded id has its g- prefix. The encoded newline in the next row
        // is decoded too, and then makes the id one character too long.
        QTest::newRow("percent-encoded") << "vezaru://join?g=g%2Dabc123def456" << good;
        QTest::newRow("encoded newline") << "vezaru://join?g=g-abc123def456%0A" << none;
        QTest::newRow("extra items, path, fragment") << "vezaru://join/x?a=1&g=g-abc123def456#f" << good;
        QTest::newRow("no query") << "vezaru://join" << none;
    }
    void joinLink()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<QString>, group);
        QCOMPARE(JoinLink::parse(QUrl(url)), group);
    }

    // A callback needs a valid state before anything else matters. After that a code with a value
    // decides the result, and the error item is read only when there is no such code. The expected
    // value holds the kind, then the code or error word, then the state.
    void browserCallback_data()
    {
        using C = NativeSignIn::Callback;
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<C>>("callback");
        const std::optional<C> none;
        const QString base = QStringLiteral("vezaru://signin?state=") + state16;
        QTest::newRow("code") << base + "&code=" + code16 << std::optional<C>(C{C::Kind::Code, code16, state16});
        QTest::newRow("capitals in scheme and host") << "VEZARU://SignIn?state=" + state16 + "&code=" + code16
                                                     << std::optional<C>(C{C::Kind::Code, code16, state16});
        QTest::newRow("other scheme") << "https://signin?state=" + state16 + "&code=" + code16 << none;
        QTest::newRow("other host") << "vezaru://join?state=" + state16 + "&code=" + code16 << none;
        QTest::newRow("state 15") << "vezaru://signin?state=" + state16.left(15) + "&code=" + code16 << none;
        QTest::newRow("state with a dot") << "vezaru://signin?state=" + state16.left(15) + ".&code=" + code16 << none;
        // 128 characters is the longest state accepted and 129 is refused, which with the
        // 15-character row above fixes the range at 16 to 128.
        QTest::newRow("state 128") << "vezaru://signin?state=" + QString(128, 'a') + "&code=" + code16
                                   << std::optional<C>(C{C::Kind::Code, code16, QString(128, 'a')});
        QTest::newRow("state 129") << "vezaru://signin?state=" + QString(129, 'a') + "&code=" + code16 << none;
        QTest::newRow("state with encoded newline")
            << "vezaru://signin?state=" + state16 + "%0A&code=" + code16 << none;
        // A code that is present but too short ends the parse, even though a usable error word
        // follows. The Google callback further down behaves differently here.
        QTest::newRow("code 15, error present") << base + "&code=" + code16.left(15) + "&error=no-email" << none;
        QTest::newRow("code 257") << base + "&code=" + QString(257, 'c') << none;
        QTest::newRow("code with encoded newline") << base + "&code=" + code16 + "%0A" << none;
        QTest::newRow("no code, no error") << base << none;
        QTest::newRow("error word") << base + "&error=no-email"
                                    << std::optional<C>(C{C::Kind::Failed, "no-email", state16});
        // A malformed error word still reports a failure, but is replaced by the plain word
        // failed, so unexpected text from the link does not reach the caller. Capitals, 41
        // characters and a trailing newline are all handled this way.
        QTest::newRow("error in capitals")
            << base + "&error=No-Email" << std::optional<C>(C{C::Kind::Failed, "failed", state16});
        QTest::newRow("error of 41") << base + "&error=" + QString(41, 'x')
                                     << std::optional<C>(C{C::Kind::Failed, "failed", state16});
        QTest::newRow("error with newline")
            << base + "&error=cancelled%0A" << std::optional<C>(C{C::Kind::Failed, "failed", state16});
        // An item without an equals sign has no value and counts as no code, so the error decides.
        // Compare the 15-character code above, which has a value and is refused.
        QTest::newRow("valueless code falls to error")
            << base + "&code&error=cancelled" << std::optional<C>(C{C::Kind::Failed, "cancelled", state16});
        QTest::newRow("two states, first decides") << base + "&state=" + QString(20, 'z') + "&code=" + code16
                                                   << std::optional<C>(C{C::Kind::Code, code16, state16});
        // A malformed first state refuses the callback although a valid one follows.
        QTest::newRow("first state malformed")
            << "vezaru://signin?state=x&state=" + state16 + "&code=" + code16 << none;
        QTest::newRow("two codes, first decides") << base + "&code=bad&code=" + code16 << none;
        QTest::newRow("no query") << "vezaru://signin" << none;
    }
    void browserCallback()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<NativeSignIn::Callback>, callback);
        QCOMPARE(NativeSignIn::Callback::parse(QUrl(url)), callback);
    }

    // This callback carries no state, and its code has the same shape as a sign-in code. A
    // malformed code does not end the parse: the error item is tried next, and only when that
    // fails too is there no callback.
    void googleCallback_data()
    {
        using C = GoogleSignIn::Callback;
        QTest::addColumn<QString>("url");
        QTest::addColumn<std::optional<C>>("callback");
        const std::optional<C> none;
        // With both present and valid, the code wins and the error is ignored.
        QTest::newRow("code and error") << "vezaru://signin?code=" + hex64 + "&error=no-email"
                                        << std::optional<C>(C{C::Kind::Code, hex64});
        QTest::newRow("63-character code falls to error")
            << "vezaru://signin?code=" + hex63 + "&error=no-email" << std::optional<C>(C{C::Kind::Failed, "no-email"});
        QTest::newRow("malformed code, no error") << "vezaru://signin?code=" + hex63 << none;
        QTest::newRow("upper-case code") << "vezaru://signin?code=" + upperHex64 << none;
        QTest::newRow("no query") << "vezaru://signin" << none;
        QTest::newRow("empty query") << "vezaru://signin?" << none;
        // Here a malformed error word gives no callback at all, whereas the browser callback above
        // turns it into failed.
        QTest::newRow("error in capitals") << "vezaru://signin?error=NO-EMAIL" << none;
        QTest::newRow("error with newline") << "vezaru://signin?error=cancelled%0A" << none;
        QTest::newRow("cancelled") << "vezaru://signin?error=cancelled"
                                   << std::optional<C>(C{C::Kind::Failed, "cancelled"});
        // The first code is malformed and there is no error item to fall back on. The valid second
        // code is not consulted.
        QTest::newRow("second code not looked at") << "vezaru://signin?code=x&code=" + hex64 << none;
        QTest::newRow("other host") << "vezaru://join?code=" + hex64 << none;
        QTest::newRow("other scheme") << "https://signin?code=" + hex64 << none;
        QTest::newRow("capital scheme") << "VEZARU://SIGNIN?code=" + hex64 << std::optional<C>(C{C::Kind::Code, hex64});
    }
    void googleCallback()
    {
        QFETCH(QString, url);
        QFETCH(std::optional<GoogleSignIn::Callback>, callback);
        QCOMPARE(GoogleSignIn::Callback::parse(QUrl(url)), callback);
    }

    // A candidate is accepted only if scheme, host, port and path match the base address with
    // /auth/google/start added, and the query holds exactly mode=app and a t of 64 lower-case hex
    // digits, in either order.
    void googleStartPage_data()
    {
        QTest::addColumn<QString>("candidate");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("accepted");
        const QString base = QStringLiteral("https://api.vezaru.example");
        const QString page = base + "/auth/google/start";
        QTest::newRow("mode then t") << page + "?mode=app&t=" + hex64 << base << true;
        QTest::newRow("t then mode") << page + "?t=" + hex64 + "&mode=app" << base << true;
        QTest::newRow("host in capitals")
            << "https://API.vezaru.example/auth/google/start?mode=app&t=" + hex64 << base << true;
        // The base ends in a slash and has a path of its own. The two parts must be joined with a
        // single slash, giving /v1/auth/google/start, and the port has to match as well.
        QTest::newRow("base with path") << "http://127.0.0.1:8080/v1/auth/google/start?mode=app&t=" + hex64
                                        << "http://127.0.0.1:8080/v1/" << true;
        QTest::newRow("third item") << page + "?mode=app&t=" + hex64 + "&x=1" << base << false;
        // Repeating a correct item makes three items, so a check that merely looks for the
        // expected pairs would wrongly pass this.
        QTest::newRow("mode repeated") << page + "?mode=app&mode=app&t=" + hex64 << base << false;
        QTest::newRow("mode other") << page + "?mode=App&t=" + hex64 << base << false;
        QTest::newRow("upper-case t") << page + "?mode=app&t=" + upperHex64 << base << false;
        QTest::newRow("t 63") << page + "?mode=app&t=" + hex63 << base << false;
        QTest::newRow("t with newline") << page + "?mode=app&t=" + hex64 + "%0A" << base << false;
        QTest::newRow("other host") << "https://evil.example/auth/google/start?mode=app&t=" + hex64 << base << false;
        // The base names no port, so 8443 counts as a different server even though the host is the
        // same.
        QTest::newRow("other port") << "https://api.vezaru.example:8443/auth/google/start?mode=app&t=" + hex64 << base
                                    << false;
        QTest::newRow("other scheme") << "http://api.vezaru.example/auth/google/start?mode=app&t=" + hex64 << base
                                      << false;
        QTest::newRow("other path") << base + "/auth/google/start/?mode=app&t=" + hex64 << base << false;
        QTest::newRow("no query") << page << base << false;
    }
    void googleStartPage()
    {
        QFETCH(QString, candidate);
        QFETCH(QString, base);
        QFETCH(bool, accepted);
        QCOMPARE(GoogleSignIn::isStartPage(QUrl(candidate), QUrl(base)), accepted);
    }

    void googleMessages()
    {
        QCOMPARE(GoogleSignIn::message("exists-unverifiable"),
                 QStringLiteral("This email already has a Vezaru account. Sign in with your email and password. No "
                                "password yet? Sign up with this email and we will email you a link to set one."));
        QCOMPARE(GoogleSignIn::message("linked-other"),
                 QStringLiteral(
                     "This email is linked to a different Google account. Use that one, or your email and password."));
        QCOMPARE(GoogleSignIn::message("cancelled"), QStringLiteral("Google sign-in was cancelled."));
        QCOMPARE(GoogleSignIn::message("failed"), QStringLiteral("Google sign-in did not work. Try again."));
        // A null word gets the same sentence as failed, so a caller without an error word still
        // has something to show.
        QCOMPARE(GoogleSignIn::message(QString()), QStringLiteral("Google sign-in did not work. Try again."));
        // Must stay equal to the scheme that the callback parser accepts, or the browser's return
        // address would be refused.
        QCOMPARE(GoogleSignIn::callbackScheme, QStringLiteral("vezaru"));
    }

    // The argument counts random bytes, not characters. Each character of unpadded base64url
    // carries 6 bits, so 32 bytes are 256 bits and need 43 characters, while 24 bytes are 192 bits
    // and fit exactly in 32.
    void randomStrings()
    {
        // anchoredPattern makes the expression cover the whole string. Without it the star could
        // match an empty stretch, and any text would pass.
        const auto alphabet = QRegularExpression(QRegularExpression::anchoredPattern("[A-Za-z0-9_-]*"));
        for (int i = 0; i < 20; ++i) {
            const QString verifier = SignInCrypto::randomString(32);
            QCOMPARE(verifier.size(), 43);
            QVERIFY(alphabet.match(verifier).hasMatch());
            QCOMPARE(SignInCrypto::randomString(24).size(), 32);
        }
        QCOMPARE(SignInCrypto::randomString(0), QString());
        // Two draws of 256 random bits are practically never equal, so a failure here points to a
        // generator that repeats itself.
        QVERIFY(SignInCrypto::randomString(32) != SignInCrypto::randomString(32));
    }

    // The challenge is the SHA-256 hash of the verifier's characters in base64url without padding:
    // 32 bytes become 43 characters. The server computes the same value, so any change in encoding
    // or padding would break the exchange.
    void challengeFollowsS256()
    {
        // The worked example of RFC 7636, appendix B.
        QCOMPARE(SignInCrypto::challenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
                 QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    }

    void constantTimeEqual_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << state16 << state16 << true;
        // The first and last characters are varied in turn, to show that both ends of the strings
        // count. The prefix row then checks that 15 matching characters do not equal 16.
        QTest::newRow("one character") << state16 << state16.left(15) + "X" << false;
        QTest::newRow("first character") << state16 << "X" + state16.mid(1) << false;
        QTest::newRow("prefix") << state16 << state16.left(15) << false;
        // Two empty strings are deliberately unequal, unlike with the == operator. A state that
        // was never set can therefore not match an empty one.
        QTest::newRow("both empty") << ""
                                    << "" << false;
        QTest::newRow("non-ASCII") << QStringLiteral("\u00e9t\u00e9") << QStringLiteral("\u00e9t\u00e9") << true;
    }
    void constantTimeEqual()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        QCOMPARE(SignInCrypto::constantTimeEqual(a, b), equal);
    }

    // The address carries three items in a fixed order: challenge, state and device. The verifier
    // itself stays out of it; only the challenge derived from it is sent, and the same pending
    // value must be kept to judge the callback later.
    void startURL()
    {
        const auto pending = NativeSignIn::Pending::make(QDateTime::currentDateTimeUtc());
        const auto url = NativeSignIn::startURL(QUrl("https://vezaru.example"), pending, QStringLiteral("Ada's Mac"));
        QVERIFY(url);
        QCOMPARE(url->scheme(), QStringLiteral("https"));
        QCOMPARE(url->path(), QStringLiteral("/auth/native"));
        const auto items = QueryItems::of(*url);
        QVERIFY(items);
        QCOMPARE(items->size(), 3);
        QCOMPARE(items->at(0).name, QStringLiteral("challenge"));
        QCOMPARE(items->at(0).value, std::optional<QString>(pending.challenge()));
        QCOMPARE(items->at(1).name, QStringLiteral("state"));
        QCOMPARE(items->at(1).value, std::optional<QString>(pending.state));
        QCOMPARE(items->at(2).name, QStringLiteral("device"));
        QCOMPARE(items->at(2).value, std::optional<QString>(QStringLiteral("Ada's Mac")));

        // One slash between a base path and the component, with or without a trailing one.
        QCOMPARE(NativeSignIn::startURL(QUrl("http://127.0.0.1:9/web/"), pending, "x")->path(),
                 QStringLiteral("/web/auth/native"));
        QCOMPARE(NativeSignIn::startURL(QUrl("http://127.0.0.1:9/web"), pending, "x")->path(),
                 QStringLiteral("/web/auth/native"));
        // An empty base gives no address, so callers have to test the optional before using it.
        QVERIFY(!NativeSignIn::startURL(QUrl(), pending, "x"));
    }

    // The device name is trimmed first, a name with nothing left becomes Computer, and a long one
    // is cut to 60 characters.
    void startURLDeviceName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sent");
        QTest::newRow("blank") << "   \n"
                               << "Computer";
        QTest::newRow("trimmed") << "  Studio  "
                                 << "Studio";
        QTest::newRow("70 cut to 60") << QString(70, 'n') << QString(60, 'n');
        // These characters have a meaning of their own in a query or address. Unencoded, & would
        // start a new item and # would end the query, so the item count and the value would both
        // be wrong.
        QTest::newRow("query characters survive") << "a+b&c=d#e%f"
                                                  << "a+b&c=d#e%f";
        QTest::newRow("non-ASCII") << QStringLiteral("B\u00fcro \u2603") << QStringLiteral("B\u00fcro \u2603");
    }
    void startURLDeviceName()
    {
        QFETCH(QString, name);
        QFETCH(QString, sent);
        const auto pending = NativeSignIn::Pending::make(QDateTime::currentDateTimeUtc());
        const auto url = NativeSignIn::startURL(QUrl("https://vezaru.example"), pending, name);
        QVERIFY(url);
        // Goes through the fully encoded text and parses it again, so the comparison covers what a
        // receiver would read and not just what the QUrl object holds.
        const auto items = QueryItems::of(QUrl(url->toString(QUrl::FullyEncoded)));
        QCOMPARE(items->size(), 3);
        QCOMPARE(items->at(2).value, std::optional<QString>(sent));
        // A form-style reader must not see a space where a plus was.
        QVERIFY(!url->query(QUrl::FullyEncoded).contains(QLatin1Char('+')));
    }

    // A callback is used only if a pending sign-in exists and its state is equal. A failure is
    // then reported whatever its age, while a code must also be recent enough to be exchanged.
    void verdict_data()
    {
        using V = NativeSignIn::Verdict;
        using C = NativeSignIn::Callback;
        QTest::addColumn<C>("callback");
        QTest::addColumn<bool>("hasPending");
        QTest::addColumn<QString>("pendingState");
        QTest::addColumn<qint64>("ageMs");
        QTest::addColumn<V>("verdict");
        const C code{C::Kind::Code, code16, state16};
        // The exchange verdict joins the code from the callback with the verifier from the pending
        // sign-in, the two values the next request needs.
        QTest::newRow("exchange") << code << true << state16 << 0LL << V::exchange(code16, "verifier");
        // 1,800,000 ms is 30 minutes, and the limit itself still counts as in time. One
        // millisecond more, in the next row, is expired.
        QTest::newRow("exactly max age") << code << true << state16 << 1'800'000LL << V::exchange(code16, "verifier");
        QTest::newRow("a moment later") << code << true << state16 << 1'800'001LL << V::of(V::Kind::Expired);
        // A clock set back after the start makes the age negative, here by one minute. That is not
        // treated as expired.
        QTest::newRow("created in the future")
            << code << true << state16 << -60'000LL << V::exchange(code16, "verifier");
        QTest::newRow("no pending") << code << false << state16 << 0LL << V::of(V::Kind::StateMismatch);
        QTest::newRow("state differs in one")
            << code << true << state16.left(15) + "x" << 0LL << V::of(V::Kind::StateMismatch);
        QTest::newRow("state of other length") << code << true << state16 + "x" << 0LL << V::of(V::Kind::StateMismatch);
        // A pending sign-in without a state matches no callback.
        QTest::newRow("empty pending state") << code << true << "" << 0LL << V::of(V::Kind::StateMismatch);
        // The state is checked for failures too, so a cancellation belonging to another sign-in
        // does not end this one.
        QTest::newRow("error with other state") << C{C::Kind::Failed, "cancelled", state16} << true << "x" + state16
                                                << 0LL << V::of(V::Kind::StateMismatch);
        // 7,200,000 ms is two hours, well past the limit, yet the answer is Cancelled and not
        // Expired. The word cancelled has a verdict kind of its own; other words, as in the next
        // row, are passed on inside a failed verdict.
        QTest::newRow("cancelled two hours later")
            << C{C::Kind::Failed, "cancelled", state16} << true << state16 << 7'200'000LL << V::of(V::Kind::Cancelled);
        QTest::newRow("failed word") << C{C::Kind::Failed, "no-email", state16} << true << state16 << 0LL
                                     << V::failed("no-email");
    }
    void verdict()
    {
        QFETCH(NativeSignIn::Callback, callback);
        QFETCH(bool, hasPending);
        QFETCH(QString, pendingState);
        QFETCH(qint64, ageMs);
        QFETCH(NativeSignIn::Verdict, verdict);
        // A fixed start time, with the current time derived from it by adding the age, keeps the
        // millisecond limits exact and independent of the real clock.
        const QDateTime created = QDateTime::fromSecsSinceEpoch(1'765'000'000, Qt::UTC);
        std::optional<NativeSignIn::Pending> pending;
        // Without a pending sign-in the optional stays empty, and the state and verifier of the
        // row play no part.
        if (hasPending)
            pending = NativeSignIn::Pending{QStringLiteral("verifier"), pendingState, created};
        QCOMPARE(NativeSignIn::verdict(callback, pending, created.addMSecs(ageMs)), verdict);
    }

    void nativeMessages_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("cancelled") << "cancelled"
                                   << "No problem, sign-in was cancelled. Start again whenever you are ready.";
        QTest::newRow("expired") << "expired"
                                 << "That sign-in took a little too long. Let's try again.";
        QTest::newRow("state")
            << "state"
            << "That sign-in was started somewhere else, so we did not use it. Please start again here.";
        QTest::newRow("disposable") << "disposable"
                                    << "Please use a permanent email address.";
        QTest::newRow("no-email") << "no-email"
                                  << "We need an email address to set you up. Try another way to sign in.";
        QTest::newRow("rate") << "rate"
                              << "Too many tries in a row. Give it a minute, then try again.";
        QTest::newRow("offline") << "offline"
                                 << "We could not reach Vezaru. Check your connection and try again.";
        QTest::newRow("failed") << "failed"
                                << "Sign-in did not finish this time. Please try again.";
        // Empty, unknown and wrongly capitalised words share the sentence for failed, so the
        // lookup always has an answer for them. The word linked-other has a text in the Google
        // messages but not here.
        QTest::newRow("empty") << ""
                               << "Sign-in did not finish this time. Please try again.";
        QTest::newRow("unknown") << "linked-other"
                                 << "Sign-in did not finish this time. Please try again.";
        QTest::newRow("case matters") << "Expired"
                                      << "Sign-in did not finish this time. Please try again.";
    }
    void nativeMessages()
    {
        QFETCH(QString, word);
        QFETCH(QString, sentence);
        QCOMPARE(NativeSignIn::message(word), sentence);
    }

    // The public API address maps to the public web base, while a local address is returned
    // unchanged with its port, so a local server is used for both.
    void webBaseFollowsTheAPIBase()
    {
        QCOMPARE(NativeSignIn::webBaseFor(QUrl("https://api.vezaru.example")), NativeSignIn::webBase());
        QCOMPARE(NativeSignIn::webBaseFor(QUrl("http://127.0.0.1:8080")), QUrl("http://127.0.0.1:8080"));
    }
};

// Gives Qt Test a readable form of a verdict for failure messages. The returned array is newly
// allocated, and whoever calls this has to release it with delete[].
char *toString(const NativeSignIn::Verdict &v)
{
    // The number is filled in first, then both strings in a single step, so a percent sign and
    // digit inside the code are not mistaken for another placeholder.
    return QTest::toString(QStringLiteral("%1(%2, %3)").arg(int(v.kind)).arg(v.code, v.verifier));
}

// The class uses Q_OBJECT inside a .cpp file, so the generated moc code has to be included here,
// after the full class definition, or the program will not link.
VEZARU_TEST_MAIN(TestSignInLinks)
#include "tst_signinlinks.moc"
