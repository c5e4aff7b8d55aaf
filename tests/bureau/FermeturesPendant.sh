#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs PROGRAM (FermerPendant) COUNT times on PLATFORM while WHAT goes on over its
# window (dialogue: the open dialog; boite: the message box that answers a cancelled
# dialog; chargement: the load of a list of some 120 MB, the dictionary DICTIONARY 32
# times), closes the main window then, and fails unless every run ended within a
# second of the close with nothing shown after it, and a load stopped where it stood.
# xcb: on a virtual X screen under openbox, the program asking the window manager for
# the close itself; wayland: under sway's headless compositor, which closes the window
# from outside as its kill command does. sway runs as another user when this runs as
# root, which sway refuses.
# Exits 77 (skipped) when the platform cannot be had here.
# Usage: FermeturesPendant.sh wayland|xcb PROGRAM COUNT dialogue|boite|chargement [DICTIONARY]
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
plateforme=$1 programme=$2 nombre=$3 quoi=$4
options=()
debut='^montre QFileDialog ' # the line that says what the close comes over
case $quoi in
boite)
    options+=(--boite)
    debut='^montre QMessageBox '
    ;;
chargement) debut='^charge ' ;;
esac

if [ "$plateforme" = xcb ] && [ -z "${DISPLAY:-}" ]; then
    exec "$ici/SousXvfb.sh" "$0" "$@"
fi
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
chmod 755 "$dossier"
export HOME=$dossier/maison
mkdir -p "$HOME"
if [ "$quoi" = chargement ]; then
    for _ in $(seq 32); do cat "$5"; done >"$dossier/liste.txt"
    chmod 644 "$dossier/liste.txt"
    options+=(--charger "$dossier/liste.txt")
fi

# Checks one run's output (montre/fermee lines) given the close's time and the end's.
verifier() {
    local sortie=$1 fermee=$2 fin=$3 i=$4
    if ! grep -q "$debut" "$sortie"; then
        echo "run $i: nothing went on over the window: $(tail -3 "$dossier/erreurs")"
        exit 1
    fi
    if [ "$quoi" = chargement ] && ! grep -qx 'titre Tarvello' "$sortie"; then
        echo "run $i: the load went on to its end: $(grep '^titre' "$sortie")"
        exit 1
    fi
    while read -r _ montree quand; do
        if [ "$quand" -ge "$fermee" ]; then
            echo "run $i: $montree showed after the close"
            exit 1
        fi
    done < <(grep '^montre ' "$sortie")
    duree=$((fin - fermee))
    [ "$duree" -le 1000 ] || lentes=$((lentes + 1))
    [ "$duree" -le "$plusLongue" ] || plusLongue=$duree
}
lentes=0
plusLongue=0

if [ "$plateforme" = xcb ]; then
    for i in $(seq "$nombre"); do
        timeout 10 "$programme" --demander "${options[@]}" >"$dossier/sortie" 2>"$dossier/erreurs" || {
            echo "run $i did not end by itself: $(tail -3 "$dossier/erreurs")"
            exit 1
        }
        fin=$(date +%s%3N)
        fermee=$(sed -n 's/^fermee //p' "$dossier/sortie")
        if [ -z "$fermee" ]; then
            echo "run $i never asked for the close: $(tail -3 "$dossier/erreurs")"
            exit 1
        fi
        verifier "$dossier/sortie" "$fermee" "$fin" "$i"
    done
else
    for outil in sway swaymsg python3; do
        if ! command -v "$outil" >/dev/null; then
            echo "skipped: $outil is missing (Debian packages sway, python3)"
            exit 77
        fi
    done
    if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
        echo "skipped: Qt's Wayland platform is missing (Debian package qt6-wayland)"
        exit 77
    fi
    comme=()
    if [ "$(id -u)" -eq 0 ]; then
        comme=(setpriv --reuid=65534 --regid=65534 --clear-groups --)
        chown 65534:65534 "$HOME"
        chmod 777 "$dossier"
    fi
    session=$dossier/session
    mkdir -m 700 "$session"
    [ "$(id -u)" -ne 0 ] || chown 65534:65534 "$session"
    : >"$dossier/sway.conf"
    chmod 644 "$dossier/sway.conf"
    environnement=(env HOME="$HOME" XDG_RUNTIME_DIR="$session" WLR_BACKENDS=headless
        WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman)
    "${comme[@]}" "${environnement[@]}" sway -c "$dossier/sway.conf" >"$dossier/sway.log" 2>&1 &
    sway=$!
    trap 'kill $sway 2>/dev/null; wait $sway 2>/dev/null; rm -rf "$dossier"' EXIT
    for _ in $(seq 100); do
        compgen -G "$session/sway-ipc.*.sock" >/dev/null && [ -S "$session/wayland-1" ] && break
        sleep 0.05
    done
    ipc=$(compgen -G "$session/sway-ipc.*.sock" | head -1 || true)
    if [ -z "$ipc" ] || [ ! -S "$session/wayland-1" ]; then
        echo "skipped: sway's headless compositor did not start:"
        tail -5 "$dossier/sway.log"
        exit 77
    fi
    swaymsg=("${comme[@]}" env SWAYSOCK="$ipc" swaymsg)
    for i in $(seq "$nombre"); do
        # What LeakSanitizer would report is libwayland's, as in Fermetures.sh.
        "${comme[@]}" "${environnement[@]}" WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM=wayland \
            ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
            timeout 10 "$programme" "${options[@]}" >"$dossier/sortie" 2>"$dossier/erreurs" &
        jeu=$!
        for _ in $(seq 200); do
            grep -q "$debut" "$dossier/sortie" && break
            sleep 0.05
        done
        sleep 0.5 # as a player takes to reach for the close
        # The game's first window is its main one; the dialog came after it.
        fenetre=$("${swaymsg[@]}" -t get_tree | python3 -c '
import json, sys
def noeuds(n):
    yield n
    for enfant in n.get("nodes", []) + n.get("floating_nodes", []):
        yield from noeuds(enfant)
ids = [n["id"] for n in noeuds(json.load(sys.stdin)) if n.get("app_id") == "org.tarvello.Tarvello"]
print(min(ids) if len(ids) >= int(sys.argv[1]) else "")' "$([ "$quoi" = chargement ] && echo 1 || echo 2)")
        if [ -z "$fenetre" ]; then
            echo "run $i: the compositor does not show the window and its dialog: $(tail -3 "$dossier/erreurs")"
            kill "$jeu" 2>/dev/null || true
            exit 1
        fi
        fermee=$(date +%s%3N)
        "${swaymsg[@]}" "[con_id=$fenetre] kill" >/dev/null
        wait "$jeu" || {
            echo "run $i did not end by itself: $(tail -3 "$dossier/erreurs")"
            exit 1
        }
        fin=$(date +%s%3N)
        verifier "$dossier/sortie" "$fermee" "$fin" "$i"
    done
fi
echo "$plateforme, $quoi: $((nombre - lentes)) of $nombre closes ended within a second, the slowest in $plusLongue ms"
[ "$lentes" -eq 0 ]
