# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts Orca with its debug log written line by line, so that a test reads every line
# it would speak as soon as it speaks it: Orca opens the log with Python's default
# buffering, and what is still in the buffer when it is ended is lost.
#   LanceOrca.py JOURNAL
import builtins
import runpy
import sys

journal = sys.argv[1]
ouvrir = builtins.open


def ouvrir_ligne_a_ligne(fichier, mode="r", *args, **kwargs):
    if fichier == journal:
        return ouvrir(fichier, mode, buffering=1, encoding="utf-8")
    return ouvrir(fichier, mode, *args, **kwargs)


builtins.open = ouvrir_ligne_a_ligne
sys.argv = ["orca", "--debug-file=" + journal, "--disable=braille", "--disable=mouse-review"]
runpy.run_path("/usr/bin/orca", run_name="__main__")
