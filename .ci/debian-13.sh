#!/bin/bash
# Every step but those that make chroots of their own (.ci/run --chroots,
# this one among them), in a Debian 13 (trixie) chroot that mmdebstrap makes
# for the run: a newer compiler, CMake, C library, rpm or clang-format
# cannot break them unseen.
# Needs root, for the chroot.
source "$(dirname "$0")/commun.sh"
source .ci/aides/chroots.sh
exigerRoot "the Debian 13 chroot"
installer mmdebstrap
dossier=$(dossierNeuf debian-13)
copierSources "$dossier/projet"
etapes=$(bash .ci/run --etapes)
chroots=$(bash .ci/run --chroots)
etapes=$(grep -vxF -f <(echo "$chroots") <<<"$etapes")
mapfile -t etapes <<<"$etapes"
dansUneDebian trixie apt "" "$dossier" ci.sh "${etapes[@]}"
# Each of those steps ran there, as the chroot's log shows.
for etape in "${etapes[@]}"; do
	if ! grep -qxF ".ci/run: $etape" "$dossier.log"; then
		echo "the step $etape did not run in the Debian 13 chroot (see $dossier.log)" >&2
		exit 1
	fi
done
