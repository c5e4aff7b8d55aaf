#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test program on a virtual X screen under a window manager, with a French
# keyboard layout, as on a French player's desktop; the screen is 1280x1024 unless
# TARVELLO_ECRAN gives another size (800x600x24), and its text resolution 96 dots an
# inch unless TARVELLO_DPI gives another, as Xft.dpi, which GNOME's Large Text sets.
# Exits 77 (skipped) when no X server can be had here.
set -euo pipefail
for outil in xvfb-run Xvfb xauth xprop; do
    if ! command -v "$outil" >/dev/null; then
        echo "skipped: $outil is missing (Debian packages xvfb, xauth, x11-utils)"
        exit 77
    fi
done
export QT_QPA_PLATFORM=xcb
# shellcheck disable=SC2016 # expanded by the inner shell
exec xvfb-run -a -s "-screen 0 ${TARVELLO_ECRAN:-1280x1024x24} -nolisten tcp" \
    sh -c 'if command -v openbox >/dev/null; then openbox & sleep 0.5; fi
        # Once a client holds the server: it forgets the root window'"'"'s properties
        # whenever its last client goes.
        if [ -n "${TARVELLO_DPI:-}" ]; then
            xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$TARVELLO_DPI"
        fi
        # The keyboard of a French player, from the start, as Qt reads it only then.
        if command -v setxkbmap >/dev/null; then setxkbmap fr; fi
        "$@"' sh "$@"
