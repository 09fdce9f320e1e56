#!/usr/bin/env bash
# Installs what the build needs on Debian 12 and fetches the fonts and icons. Idempotent and
# quiet when nothing is missing. Usage: tools/setup.sh BUILD_DIR [extra packages...]
set -euo pipefail
build_dir=${1:?build dir}
shift || true

packages=(
    cmake ninja-build g++ ccache pkg-config lld
    qt6-base-dev qt6-declarative-dev qt6-httpserver-dev qt6-svg-dev libgl-dev
    qcoro-qt6-dev qtkeychain-qt6-dev libicu-dev libssl-dev libpam0g-dev libpam-wrapper
    libsimdjson-dev libglib2.0-dev
    qml6-module-qtqml qml6-module-qtquick qml6-module-qtquick-controls
    qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtquick-templates
    qml6-module-qtqml-workerscript qml6-module-qtquick-shapes
    # qmllint finds Instantiator and the item models' base type in it.
    qml6-module-qtqml-models
    qt6-qpa-plugins dbus dbus-daemon gnome-keyring xdg-utils xvfb xdotool
    qt6-multimedia-dev libpocketsphinx-dev libsphinxbase-dev pocketsphinx-en-us espeak-ng
    at-spi2-core pulseaudio pulseaudio-utils
    # The screen reader the journeys listen to (it logs its speech without a speech server).
    orca
    # The desktop portal and the desktop settings it reads, a screen grabber, and xprop (which
    # window a dialog stands over), for the journeys.
    xdg-desktop-portal xdg-desktop-portal-gtk dconf-gsettings-backend dconf-service libglib2.0-bin gsettings-desktop-schemas imagemagick
    x11-utils
    # The journeys close the window as a window manager asks it to (WM_DELETE_WINDOW).
    libxcb1-dev
    # The application icon's sizes are drawn from its SVG at build time; the install test
    # checks the desktop entry and the AppStream information with the desktop's own checkers.
    librsvg2-bin desktop-file-utils appstream
    "$@"
)
# Some images ship Node.js with its own npm; Debian's npm would conflict with it.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Albert Sans, pinned; the .ttf files and the licence go into the build, not the repo.
font_pkg="@expo-google-fonts/albert-sans@0.4.2"
font_dir="$build_dir/fonts"
if [ ! -f "$font_dir/AlbertSans-SemiBold.ttf" ]; then
    mkdir -p "$font_dir"
    tmp=$(mktemp -d)
    if (cd "$tmp" && npm pack --silent "$font_pkg" >/dev/null 2>&1); then
        tar -xzf "$tmp"/*.tgz -C "$tmp"
        cp "$tmp/package/300Light/AlbertSans_300Light.ttf" "$font_dir/AlbertSans-Light.ttf"
        cp "$tmp/package/400Regular/AlbertSans_400Regular.ttf" "$font_dir/AlbertSans-Regular.ttf"
        cp "$tmp/package/500Medium/AlbertSans_500Medium.ttf" "$font_dir/AlbertSans-Medium.ttf"
        cp "$tmp/package/600SemiBold/AlbertSans_600SemiBold.ttf" "$font_dir/AlbertSans-SemiBold.ttf"
        cp "$tmp/package/LICENSE_FONT" "$font_dir/OFL.txt"
    else
        echo "warning: could not fetch $font_pkg; the app falls back to the system font" >&2
    fi
    rm -rf "$tmp"
fi

# The SVG icon set (lucide-static, ISC licence), pinned; the build bundles the
# files that VadiziRO/Theme/icons.tsv names. The licence stays beside them.
icon_pkg="lucide-static@1.62.0"
icon_dir="$build_dir/icons"
if [ ! -f "$icon_dir/LICENSE" ]; then
    mkdir -p "$icon_dir"
    tmp=$(mktemp -d)
    if (cd "$tmp" && npm pack --silent "$icon_pkg" >/dev/null 2>&1); then
        tar -xzf "$tmp"/*.tgz -C "$tmp"
        cp "$tmp"/package/icons/*.svg "$icon_dir/"
        cp "$tmp/package/LICENSE" "$icon_dir/LICENSE"
    else
        echo "warning: could not fetch $icon_pkg; views draw no icons" >&2
    fi
    rm -rf "$tmp"
fi
