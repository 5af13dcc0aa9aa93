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
dansUneDebian trixie apt "" "$dossier" ci.sh format scripts workflows simple \
	sans-gtest aarch64 musl couverture environnements source rpm arch
