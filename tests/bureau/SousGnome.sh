#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program as on a GNOME desktop: with XDG_CURRENT_DESKTOP=GNOME, so that Qt
# picks GTK's platform theme by itself, as it does wherever qt6-gtk-platformtheme is
# installed; on a virtual X screen, in a D-Bus session of its own where dconf can be
# started (or none, as SousXvfb.sh says), through SousXvfb.sh; with the desktop's font
# at TARVELLO_POLICE points and its theme TARVELLO_THEME_GTK when they are set, as
# GNOME's settings give them to GTK. Exits 77 (skipped) when the theme is missing.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
if ! compgen -G "/usr/lib/*/qt6/plugins/platformthemes/libqgtk3.so" >/dev/null; then
    echo "skipped: GTK's platform theme for Qt is missing (Debian package qt6-gtk-platformtheme)"
    exit 77
fi
unset QT_QPA_PLATFORMTHEME GTK_USE_PORTAL
export XDG_CURRENT_DESKTOP=GNOME TARVELLO_THEME_ATTENDU=gtk3
# A session's own folder, as a display manager gives it: dconf keeps its shared memory
# there, and writes it in the home only where there is none.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
if [ -n "${TARVELLO_POLICE:-}${TARVELLO_THEME_GTK:-}" ]; then
    # GTK reads its settings there when no settings daemon gives them.
    export XDG_CONFIG_HOME=$XDG_RUNTIME_DIR/config
    mkdir -p "$XDG_CONFIG_HOME/gtk-3.0"
    {
        echo '[Settings]'
        [ -z "${TARVELLO_POLICE:-}" ] || echo "gtk-font-name=DejaVu Sans $TARVELLO_POLICE"
        [ -z "${TARVELLO_THEME_GTK:-}" ] || echo "gtk-theme-name=$TARVELLO_THEME_GTK"
    } >"$XDG_CONFIG_HOME/gtk-3.0/settings.ini"
fi
"$ici/SousXvfb.sh" "$@"
