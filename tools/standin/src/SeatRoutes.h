#pragma once
#include <QString>

class StandinServer;

// Test hooks of the seat routes: the browser sign-in page, the code exchange
// and seat provisioning. By default the seeded person's seat is ready.
namespace SeatRoutes {
// The person has no seat yet: exchanges grant no session, a start queues the
// seat, and the status turns ready after `provisioningPolls` status reads.
void setSeatless(StandinServer &server, int provisioningPolls = 3);
// A person-only sign-in reply {"ok", "token", "person"} for the seeded person.
QByteArray personOnlyReply(const StandinServer &server);
}
