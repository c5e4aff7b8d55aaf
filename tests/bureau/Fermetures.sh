#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs PROGRAM, which closes its own window and prints "fermee MS" as it asks, COUNT
# times on PLATFORM (wayland: under weston's headless compositor; xcb: on a virtual X
# screen), and fails unless every run ended within a second of its close. On Wayland
# it first checks the title and the app_id the compositor is given.
# Exits 77 (skipped) when the platform cannot be had here.
# Usage: Fermetures.sh wayland|xcb PROGRAM COUNT [OPTION...]   (options go to PROGRAM)
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
plateforme=$1 programme=$2 nombre=$3
shift 3
if [ "$plateforme" = wayland ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec "$ici/SousWayland.sh" weston "$0" "$plateforme" "$programme" "$nombre" "$@"
fi
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
export HOME=$dossier/maison
mkdir -p "$HOME"

if [ "$plateforme" = wayland ]; then
    # What the compositor is told of the window, which its task bar and title show.
    WAYLAND_DEBUG=client timeout 10 "$programme" "$@" >/dev/null 2>"$dossier/protocole" || true
    for attendu in 'set_title("Tarvello")' 'set_app_id("org.tarvello.Tarvello")'; do
        if ! grep -qF "xdg_toplevel" "$dossier/protocole" ||
            ! grep -F "xdg_toplevel" "$dossier/protocole" | grep -qF "$attendu"; then
            echo "the compositor was never told $attendu"
            exit 1
        fi
    done
elif [ -z "${DISPLAY:-}" ]; then
    exec "$ici/SousXvfb.sh" "$0" "$plateforme" "$programme" "$nombre" "$@"
fi

lentes=0
plusLongue=0
for i in $(seq "$nombre"); do
    sortie=$(timeout 10 "$programme" "$@" 2>"$dossier/erreurs") || {
        echo "run $i did not end by itself: $(tail -3 "$dossier/erreurs")"
        exit 1
    }
    fin=$(date +%s%3N)
    debut=$(sed -n 's/^fermee //p' <<<"$sortie")
    if [ -z "$debut" ]; then
        echo "run $i never closed its window: $(tail -3 "$dossier/erreurs")"
        exit 1
    fi
    duree=$((fin - debut))
    [ "$duree" -le 1000 ] || lentes=$((lentes + 1))
    [ "$duree" -le "$plusLongue" ] || plusLongue=$duree
done
echo "$plateforme: $((nombre - lentes)) of $nombre closes ended within a second, the slowest in $plusLongue ms"
[ "$lentes" -eq 0 ]
