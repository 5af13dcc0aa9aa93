#!/bin/bash
# The Arch Linux package as makepkg --nocheck builds it, with Arch's flags
# and options (.ci/arch/makepkg.conf), from paquet/PKGBUILD
# and the source release, in a chroot of this machine's Debian release that
# mmdebstrap makes for the run, without GoogleTest, groff and mandoc, which
# only check() needs: it builds, warning of nothing but what
# paquet/avertissements allows, and holds what paquet/contenu lists.
# Needs root, for the chroot.
source "$(dirname "$0")/commun.sh"
source .ci/aides/paquets.sh
source .ci/aides/chroots.sh
exigerRoot "the chroot of makepkg --nocheck"
installerPourConstruire
installer git mmdebstrap libarchive-tools
dossier=$(dossierNeuf arch-nocheck)
mkdir "$dossier/chroot"
archive=$(publierSource "$dossier")
release=${archive%.tar.gz}
cp "$release/paquet/PKGBUILD" "$archive" .ci/arch/makepkg.conf "$dossier/chroot/"
dansUneDebian "$(publicationDebian)" buildd \
	cmake,debugedit,fakeroot,file,libarchive-tools,makepkg,pacman-package-manager \
	"$dossier/chroot" makepkg.sh
paquets=("$dossier"/chroot/sortie/base-tritrois-*.pkg.tar.*)
avertissementsConnus "$dossier/chroot.log"
contenuPacman "${paquets[0]}" >"$dossier/contenu"
verifierContenu arch "$dossier/contenu"
