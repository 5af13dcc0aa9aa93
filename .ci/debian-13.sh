#!/bin/bash
# The README's test command in a Debian 13 (trixie) chroot, with the
# packages that the README lists for the tests: a newer compiler, CMake or C
# library cannot break the build unseen. Needs root, for debootstrap and
# chroot.
source "$(dirname "$0")/commun.sh"
exigerRoot "the Debian 13 chroot"
installer debootstrap
liste=$(paquetsDuReadme)
mapfile -t paquets <<<"$liste"
racineDebian trixie "${paquets[@]}"
dansRacineLeReadme "$racine" 'cmake --workflow --preset default &&'
