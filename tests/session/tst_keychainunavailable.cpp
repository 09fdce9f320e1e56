#include "KeychainUnavailableCheck.h"

// The Secret Service backend (libsecret), as on most desktops.
int main(int argc, char *argv[])
{
    return runKeychainUnavailableCheck(argc, argv, "GNOME", {});
}

#include "moc_KeychainUnavailableCheck.cpp"
