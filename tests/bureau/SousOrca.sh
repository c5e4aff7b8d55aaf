#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a virtual X screen with the screen reader Orca listening, in
# a D-Bus session of its own and a home folder of its own, and tells the program where
# Orca writes what it speaks (TARVELLO_JOURNAL_ORCA), and keeps a copy of that log at
# $TARVELLO_GARDER_JOURNAL when set. Exits 77 (skipped) when Xvfb or
# Orca cannot be had here.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
for outil in xvfb-run Xvfb xauth dbus-run-session orca /usr/bin/python3; do
    if ! command -v "$outil" >/dev/null; then
        echo "skipped: $outil is missing (Debian packages xvfb, xauth, dbus, orca)"
        exit 77
    fi
done
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
# Orca keeps its settings in the home folder: not the player's.
export HOME=$dossier/maison
mkdir -p "$HOME"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
export TARVELLO_JOURNAL_ORCA=$dossier/orca.txt
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 GTK_USE_PORTAL=0
# shellcheck disable=SC2016 # expanded by the inner shell
xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- sh -c '
    ici=$1; shift
    if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & fi
    /usr/bin/python3 "$ici/LanceOrca.py" "$TARVELLO_JOURNAL_ORCA" >/dev/null 2>&1 &
    orca=$!
    # Ready once it has said so.
    for _ in $(seq 120); do
        grep -q "SPEECH OUTPUT" "$TARVELLO_JOURNAL_ORCA" 2>/dev/null && break
        sleep 0.25
    done
    "$@"; etat=$?
    kill $orca 2>/dev/null
    [ -z "${TARVELLO_GARDER_JOURNAL:-}" ] || cp "$TARVELLO_JOURNAL_ORCA" "$TARVELLO_GARDER_JOURNAL"
    exit $etat' sh "$ici" "$@"
