#pragma once
#include <optional>

class QSettings;

// Whether the window lock can be offered on this computer.
namespace LockPolicy {

// How biometric owner authentication stands right now.
enum class Biometry { ready, notEnrolled, unavailableNow, none };

// Set the first time biometrics could be evaluated here; never cleared.
inline constexpr char seenKey[] = "vezaru.touchIDSeen";

// ready: always; unavailableNow: only where biometrics have worked before
// (the unlock prompt then names the account password); otherwise never.
bool applies(Biometry biometry, bool touchIDSeen);

// Classifies a failed evaluation by its authentication error code
// (-7 not enrolled; -8 locked out, -6 not available, -13 disconnected);
// no code at all means there is no usable biometry.
Biometry classifyFailure(std::optional<int> authErrorCode);

bool seen(const QSettings &settings);
void markSeen(QSettings &settings);

// A stack that asks for a password may still refuse every one (an account
// with no usable password). Set once a password opened the lock here; never
// cleared.
inline constexpr char provenKey[] = "vezaru.passwordProven";
// Set when the person left the lock by signing out after their password was
// refused, on a computer where none was ever accepted: the sign-in that
// followed proved them, and the lock is not offered here again.
inline constexpr char givenUpKey[] = "vezaru.passwordGivenUp";

bool proven(const QSettings &settings);
void markProven(QSettings &settings);
bool givenUp(const QSettings &settings);
void markGivenUp(QSettings &settings);
// Whether the lock can be offered now, from the owner check's classification
// and the flags above.
bool offered(Biometry biometry, const QSettings &settings);
} // namespace LockPolicy
