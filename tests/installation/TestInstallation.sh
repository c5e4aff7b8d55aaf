#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Tarvello developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch root, validates the desktop entry and the AppStream
# metainfo, and checks that every file they name is installed where they say.
# Usage: TestInstallation.sh BUILD_DIR PREFIX
set -euo pipefail
build=$1
prefix=$2
racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
DESTDIR=$racine cmake --install "$build" >/dev/null

echecs=0
echec() {
    echo "FAIL: $*" >&2
    echecs=$((echecs + 1))
}

id=org.tarvello.Tarvello
installe=$racine$prefix
entree=$installe/share/applications/$id.desktop
meta=$installe/share/metainfo/$id.metainfo.xml
[ -f "$entree" ] || echec "no desktop entry at $entree"
[ -f "$meta" ] || echec "no metainfo at $meta"
desktop-file-validate "$entree" || echec "desktop-file-validate"
appstreamcli validate --no-net "$meta" || echec "appstreamcli validate"

cle() { sed -n "s/^$1=//p" "$entree"; }
[ "$(cle Name)" = Tarvello ] || echec "Name is '$(cle Name)'"
grep -q '^Comment\[fr\]=' "$entree" || echec "no French comment"
for categorie in Game LogicGame; do
    case ";$(cle Categories)" in *";$categorie;"*) ;; *) echec "Categories lack $categorie" ;; esac
done

# A full path: a session started by a display manager may lack /usr/games in its PATH.
executable=$(cle Exec)
[ "$executable" = "$prefix/games/tarvello" ] || echec "Exec=$executable is not $prefix/games/tarvello"
[ -x "$racine$executable" ] || echec "Exec=$executable is not installed"
[ -x "$installe/games/tarvello-liste" ] || echec "no tarvello-liste in $prefix/games"
grep -q '^StartupNotify=true$' "$entree" || echec "no StartupNotify=true"
for page in tarvello tarvello-liste; do
    [ -f "$installe/share/man/man6/$page.6" ] || echec "no manual page $page.6"
    [ -f "$installe/share/man/fr/man6/$page.6" ] || echec "no French manual page $page.6"
done
icone=$(cle Icon)
png=$installe/share/icons/hicolor/48x48/apps/$icone.png
[ -f "$png" ] || echec "no 48x48 icon $png"
# Width and height are the two big-endian words after the PNG signature and IHDR tag.
[ "$(od -An -tx1 -j16 -N8 "$png" 2>/dev/null | tr -d ' \n')" = 0000003000000030 ] ||
    echec "the 48x48 icon is not 48 by 48"
[ -f "$installe/share/icons/hicolor/scalable/apps/$icone.svg" ] || echec "no scalable icon"

dossier=$(cle Path)
[ "$dossier" = "$prefix/share/games/tarvello" ] || echec "Path=$dossier"
[ -f "$racine$dossier/mots-courants.txt" ] || echec "no everyday words in Path=$dossier"
[ -f "$racine$dossier/vocabulaire.txt" ] || echec "no vocabulary list in Path=$dossier"
if [ -e /usr/share/dict/french ]; then
    [ -f "$racine$dossier/dictionnaire.txt" ] || echec "no dictionary in Path=$dossier"
fi

grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" ||
    echec "the metainfo launches no $id.desktop"
grep -q "<icon type=\"stock\">$icone</icon>" "$meta" || echec "the metainfo names another icon"
grep -q "<binary>${executable##*/}</binary>" "$meta" || echec "the metainfo provides another binary"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$meta" || echec "no project licence"
grep -q '<summary xml:lang="fr">' "$meta" || echec "no French summary"
grep -q '<screenshot type="default">' "$meta" || echec "no screenshot"

[ "$echecs" -eq 0 ] && echo "installed tree is complete"
exit "$echecs"
