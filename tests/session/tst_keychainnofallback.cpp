#include "KeychainUnavailableCheck.h"

// The KWallet backend, the one whose failure path could fall back to a plain file.
int main(int argc, char *argv[])
{
    return runKeychainUnavailableCheck(argc, argv, "KDE", "4");
}

#include "moc_KeychainUnavailableCheck.cpp"
