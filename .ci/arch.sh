#!/bin/bash
# The Arch Linux package, built by makepkg from paquet/PKGBUILD and the
# source release, as an unprivileged user (nobody; makepkg refuses root),
# the suite run by its check(); it holds what paquet/contenu lists, with
# those modes; installed by pacman into a scratch root, where the programs
# run, the whole suite passes on them and man finds their pages, then
# removed, leaving none of its files or folders. The build dependencies are
# Debian's packages, which pacman does not know of.
source "$(dirname "$0")/commun.sh"
exigerRoot "building as nobody"
installer cmake make g++ git makepkg pacman-package-manager fakeroot \
	libarchive-tools man-db libgtest-dev binutils groff-base mandoc
dossier=$PWD/build/arch
rm -rf "$dossier"
mkdir -p "$dossier/makepkg"
publierSource "$dossier"
cp "$release/paquet/PKGBUILD" "$archive" "$dossier/makepkg/"
chown -R nobody: "$dossier/makepkg"
construireAvecLaSuite "$dossier/construction.log" "$dossier/makepkg" \
	setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
	env HOME="$dossier/makepkg" makepkg --nodeps
paquets=("$dossier"/makepkg/base-tritrois-*.pkg.tar.*)
paquet=${paquets[0]}

bsdtar -tvf "$paquet" | awk '$9 !~ /^\./ { print $1, "/" $9 }' >"$dossier/contenu"
contenuAttendu arch | diff - "$dossier/contenu"

racine=$dossier/racine
dansLaRacine=(pacman --root "$racine" --dbpath "$racine/var/lib/pacman"
	--cachedir "$racine/var/cache/pacman/pkg" --logfile "$racine/var/log/pacman.log"
	--noconfirm)
mkdir -p "$racine/var/lib/pacman"
"${dansLaRacine[@]}" -U --nodeps --nodeps "$paquet"
verifierInstalle "$racine"
suiteSur "$dossier/essais" "$racine/usr/bin"
"${dansLaRacine[@]}" -R base-tritrois
verifierRetire "$racine" arch
