#!/bin/bash
# The README's block for CMake 3.18 to 3.24 in a Debian 11 (bullseye) chroot:
# its CMake 3.18.4, the oldest that the project declares, with its g++ 10,
# GoogleTest 1.10 and glibc 2.31. Needs root, for debootstrap and chroot.
source "$(dirname "$0")/commun.sh"
exigerRoot "the Debian 11 chroot"
installer debootstrap
racineDebian bullseye cmake make g++ libgtest-dev binutils groff-base mandoc
dansRacineLeReadme "$racine" 'cmake -S . -B build/essais &&'
