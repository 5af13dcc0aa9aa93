#!/bin/bash
# Every step but those that make chroots of their own (paquet, arch-nocheck
# and this one), in a Debian 13 (trixie) chroot that mmdebstrap makes for
# the run: a newer compiler, CMake, C library, rpm or clang-format cannot
# break them unseen.
# Needs root, for the chroot.
source "$(dirname "$0")/commun.sh"
exigerRoot "the Debian 13 chroot"
installer mmdebstrap
dossier=$(dossierNeuf debian-13)
copierSources "$dossier/projet"
# The steps that make chroots of their own cannot run inside this one.
mapfile -t etapes < <(bash .ci/run --etapes |
	grep -vxE 'paquet|arch-nocheck|debian-13')
dansUneDebian trixie apt "" "$dossier" ci.sh "${etapes[@]}"
