/*
 * Finds a name for this computer and tidies a name for sending. computerName asks hostnamed over
 * D-Bus and tries the next source whenever one yields only blanks, so its result is never empty.
 * clean works separately on the name it is given: it replaces unwanted characters, rebuilds the
 * text word by word, then cuts it.
 */
#include "session/DeviceName.h"

#include <QCoroSignal>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSysInfo>

#include <memory>

QCoro::Task<QString> computerName(QDBusConnection bus)
{
    const QString hostnamed = QStringLiteral("org.freedesktop.hostname1");
    QDBusMessage call
        = QDBusMessage::createMethodCall(hostnamed, QStringLiteral("/org/freedesktop/hostname1"),
                                         QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    call << hostnamed << QStringLiteral("PrettyHostname");
    // A short D-Bus time-out: a missing hostnamed must not hold up launch.
    std::unique_ptr<QDBusPendingCallWatcher> watcher(new QDBusPendingCallWatcher(bus.asyncCall(call, 2000)));
    if (!watcher->isFinished())
        co_await qCoro(watcher.get(), &QDBusPendingCallWatcher::finished);

    QString name;
    const QDBusMessage reply = watcher->reply();
    // An error reply, such as the one for a time-out, leaves the name empty, so the fallbacks
    // below take over.
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
        name = reply.arguments().constFirst().value<QDBusVariant>().variant().toString().trimmed();
    if (name.isEmpty())
        name = QSysInfo::machineHostName().trimmed();
    if (name.isEmpty())
        name = QStringLiteral("Computer");
    co_return name;
}

#include "base/Blanks.h"
#include "base/Graphemes.h"

#include <QStringList>

namespace DeviceName {

namespace {
// Format characters include the zero-width joiner, so an emoji built with it falls apart into
// separate words.
bool isCut(char32_t c)
{
    const auto category = QChar::category(c);
    return category == QChar::Other_Control || category == QChar::Other_Format || c == U'<' || c == U'>';
}

} // namespace

QString clean(const std::optional<QString> &name, const QString &fallback)
{
    const QString raw = name.value_or(QString());
    QString replaced;
    replaced.reserve(raw.size());
    // Goes by code points rather than UTF-16 units, so a character stored as a surrogate pair is
    // judged whole.
    for (char32_t c : raw.toUcs4()) {
        if (isCut(c))
            replaced += u' ';
        else
            replaced += QString::fromUcs4(&c, 1);
    }

    // Only non-empty words are kept, which drops blanks at the ends and in runs: "a<b>  c" has
    // become "a b   c" here and ends as "a b c".
    QStringList words;
    QString word;
    for (char32_t c : replaced.toUcs4()) {
        if (QChar::isSpace(c)) {
            if (!word.isEmpty())
                words << std::exchange(word, QString());
        } else {
            word += QString::fromUcs4(&c, 1);
        }
    }
    // The last word has no white space after it to store it in the loop.
    if (!word.isEmpty())
        words << word;
    QString result = words.join(u' ');

    // Cut by user-perceived characters so a name never ends in half a letter;
    // the words are joined by single spaces, so only a space can be left at the cut.
    result = Blanks::trim(Graphemes::left(result, maxLength));

    // The fallback is returned as given, neither cleaned nor cut.
    return result.isEmpty() ? fallback : result;
}

} // namespace DeviceName
