#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on Wayland under a headless compositor: weston, which draws no
# title bars (TARVELLO_TITRE=jeu for the program), or sway, which draws them for who
# asks (TARVELLO_TITRE=compositeur); sway runs as another user when this runs as
# root, which sway refuses. Exits 77 (skipped) when the compositor cannot be had here.
# Usage: SousWayland.sh weston|sway PROGRAM [ARGUMENT...]
set -euo pipefail
compositeur=$1
shift
if ! command -v "$compositeur" >/dev/null; then
    echo "skipped: $compositeur is missing (Debian package $compositeur)"
    exit 77
fi
if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "skipped: Qt's Wayland platform is missing (Debian package qt6-wayland)"
    exit 77
fi
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
chmod 755 "$dossier"
export HOME=$dossier/maison
mkdir -p "$HOME"
session=$dossier/session
mkdir -m 700 "$session"
comme=()
# Under LeakSanitizer, what Qt's Wayland platform leaves at the end is libwayland's
# proxies and what a driver it unloads kept, which no suppression can name: the game's
# own allocations are the same on every platform, and checked by the tests on X11.
environnement=(env HOME="$HOME" XDG_RUNTIME_DIR="$session" QT_QPA_PLATFORM=wayland
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0")
if [ "$compositeur" = weston ]; then
    # --debug lets weston's screenshooter in; pixman draws what it takes.
    XDG_RUNTIME_DIR=$session weston --backend=headless-backend.so --use-pixman --debug \
        --socket=tarvello --idle-time=0 --width=1024 --height=768 >"$dossier/compositeur.log" 2>&1 &
    prise=tarvello
    environnement+=(TARVELLO_TITRE=jeu)
else
    if [ "$(id -u)" -eq 0 ]; then
        comme=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
        chown 65534:65534 "$HOME" "$session"
        chmod 777 "$dossier"
        if [ -n "${TARVELLO_CAPTURES:-}" ]; then
            mkdir -p "$TARVELLO_CAPTURES"
            chmod 777 "$TARVELLO_CAPTURES"
        fi
    fi
    : >"$dossier/sway.conf"
    chmod 644 "$dossier/sway.conf"
    "${comme[@]}" "${environnement[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
        WLR_RENDERER=pixman sway -c "$dossier/sway.conf" >"$dossier/compositeur.log" 2>&1 &
    prise=wayland-1
    environnement+=(TARVELLO_TITRE=compositeur)
fi
serveur=$!
trap 'kill $serveur 2>/dev/null; wait $serveur 2>/dev/null || true; rm -rf "$dossier"' EXIT
for _ in $(seq 100); do
    [ -S "$session/$prise" ] && break
    sleep 0.05
done
if [ ! -S "$session/$prise" ]; then
    echo "skipped: $compositeur's headless compositor did not start:"
    tail -5 "$dossier/compositeur.log"
    exit 77
fi
unset DISPLAY
"${comme[@]}" "${environnement[@]}" WAYLAND_DISPLAY=$prise "$@"
