#pragma once
#include <QByteArray>
#include <QString>

#include <optional>

class StandinServer;

// Test hooks of the person routes. The stand-in sends no mail and has no
// browser page a person signs in on: tests grant the code the page would
// return and read the deletion code it would have mailed.
namespace PersonRoutes {
// A one-time code of the browser sign-in for `personId` and the proof-key challenge.
QString grantNativeCode(StandinServer &server, const QString &challenge, const QString &personId);
// The deletion code last mailed to `personId`, while it is still good.
std::optional<QString> deletionCode(const StandinServer &server, const QString &personId);
// The deletion code last mailed to the person with `email`, while it is still
// good, and how many minutes it is good for; "/dev/mail" shows it.
struct MailedCode
{
    QString code;
    int minutes = 0;
};
std::optional<MailedCode> mailedDeletionCode(const StandinServer &server, const QString &email);
// The seeded account has no seat yet: exchanges grant no session, and after a
// start the first `setupPolls` status reads say queued or provisioning, the next ready.
void setSeatless(StandinServer &server, int setupPolls = 3);
// A sign-in reply {"ok", "token", "person"} for the seeded account without a
// seat session, as a password sign-in of a person without a seat answers.
QByteArray personOnlyReply(const StandinServer &server);
// The seeded person with `email` whose seat is ready (a sign-in link can
// sign a device in to it), unless deleted.
std::optional<QString> readySeatFor(const StandinServer &server, const QString &email);
// The person's account was deleted at once.
bool isDeleted(const StandinServer &server, const QString &personId);
} // namespace PersonRoutes
