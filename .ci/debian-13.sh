#!/bin/bash
# Every step whose verdict a release can change, in a Debian 13 (trixie)
# chroot that mmdebstrap makes for the run: a newer compiler, CMake, C
# library, rpm or clang-format cannot break them unseen. That is each step
# but charge, which proves the harness against this machine's load, and
# those that make chroots of their own (.ci/run --chroots, this one among
# them). The steps run side by side, one for each three cores, but readme,
# which runs first, alone: the README's commands call apt-get as a person
# does, with no wait for a lock that another step holds.
# Needs root, for the chroot.
source "$(dirname "$0")/commun.sh"
source .ci/aides/chroots.sh
exigerRoot "the Debian 13 chroot"
installer mmdebstrap
dossier=$(dossierNeuf debian-13)
copierSources "$dossier/projet"
etapes=$(bash .ci/run --etapes)
chroots=$(bash .ci/run --chroots)
etapes=$(grep -vxF -f <(echo "$chroots") -e charge -e readme <<<"$etapes")
# The longest first, so that it does not end the run alone.
etapes=$(printf 'architectures\n%s\n' "$(grep -vx architectures <<<"$etapes")")
mapfile -t etapes <<<"$etapes"
paralleles=$(($(nproc) / 3))
((paralleles)) || paralleles=1
dansUneDebian trixie apt "" "$dossier" ci.sh "$paralleles" readme -- "${etapes[@]}"
etapesPassees "$dossier" readme "${etapes[@]}"
