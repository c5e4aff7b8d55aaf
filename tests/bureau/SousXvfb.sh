#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a virtual X screen under a window manager, with a French
# keyboard layout, as on a French player's desktop; the screen is 1280x1024 unless
# TARVELLO_ECRAN gives another size (800x600x24), and its text resolution 96 dots an
# inch unless TARVELLO_DPI gives another, as Xft.dpi, which GNOME's Large Text sets.
# In a D-Bus session of its own, as a desktop gives one; or, when TARVELLO_SANS_BUS is
# set, in none at all, as in a bare X session or over ssh -X, on a machine where
# dbus-launch would start one for whoever asks, and with an accessibility bus that the
# X server's root window names, as a screen reader's desktop gives it (its address in
# TARVELLO_BUS_ACCESSIBILITE for the program).
# Exits 77 (skipped) when no X server can be had here.
set -euo pipefail
for outil in xvfb-run Xvfb xauth xprop; do
    if ! command -v "$outil" >/dev/null; then
        echo "skipped: $outil is missing (Debian packages xvfb, xauth, x11-utils)"
        exit 77
    fi
done
if [ -n "${TARVELLO_SANS_BUS:-}" ]; then
    for outil in dbus-launch dbus-daemon dbus-send; do
        if ! command -v "$outil" >/dev/null; then
            echo "skipped: $outil is missing (Debian packages dbus-x11, dbus-bin, dbus-daemon)"
            exit 77
        fi
    done
    unset DBUS_SESSION_BUS_ADDRESS
    bus=()
else
    if ! command -v dbus-run-session >/dev/null; then
        echo "skipped: dbus-run-session is missing (Debian package dbus)"
        exit 77
    fi
    bus=(dbus-run-session --)
fi
export QT_QPA_PLATFORM=xcb
# shellcheck disable=SC2016 # expanded by the inner shell
exec xvfb-run -a -s "-screen 0 ${TARVELLO_ECRAN:-1280x1024x24} -nolisten tcp" \
    "${bus[@]}" sh -c 'if command -v openbox >/dev/null; then openbox & sleep 0.5; fi
        # Once a client holds the server: it forgets the root window'"'"'s properties
        # whenever its last client goes.
        if [ -n "${TARVELLO_DPI:-}" ]; then
            xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$TARVELLO_DPI"
        fi
        if [ -n "${TARVELLO_SANS_BUS:-}" ]; then
            dossier=$(mktemp -d)
            dbus-daemon --session --fork --address="unix:path=$dossier/bus" \
                --print-pid=3 3>"$dossier/pid"
            trap "kill \$(cat $dossier/pid); rm -rf $dossier" EXIT
            export TARVELLO_BUS_ACCESSIBILITE="unix:path=$dossier/bus"
            xprop -root -format AT_SPI_BUS 8s -set AT_SPI_BUS "$TARVELLO_BUS_ACCESSIBILITE"
        fi
        # The keyboard of a French player, from the start, as Qt reads it only then.
        if command -v setxkbmap >/dev/null; then setxkbmap fr; fi
        "$@"' sh "$@"
