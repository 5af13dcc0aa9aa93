# shellcheck shell=bash
# Sourced after commun.sh by the steps that make chroots: Debian's archive
# as the machine's apt sources name it, mmdebstrap, and a script of
# .ci/chroot run in a chroot made for it.

# The file that names the machine's release, which CI's tests replace.
fichierDeLaPublication=/etc/os-release

# The codename of the machine's Debian release, as fichierDeLaPublication
# gives it.
publicationDebian() {
	local version
	# shellcheck source=/dev/null
	version=$(. "$fichierDeLaPublication" && echo "${VERSION_CODENAME:-}")
	if [ -z "$version" ]; then
		echo "$fichierDeLaPublication names no release (VERSION_CODENAME)" >&2
		return 1
	fi
	echo "$version"
}

# The Debian archive of the machine's own release, as its apt sources name
# it: "SITE KEYRING", KEYRING the Signed-By of that entry, or "-" where it
# names none and apt's own trust serves. Read from the sources alone: no list
# need have been fetched, and no installed package need be the archive's
# latest.
archiveDebian() {
	local version site entree
	version=$(publicationDebian)
	read -r site entree < <(apt-get indextargets --no-release-info \
		'Identifier: Packages' "Release: $version" 'Component: main' \
		--format '$(SITE) $(SOURCESENTRY)') || true
	if [ -z "${site:-}" ]; then
		echo "no apt source of this machine serves $version main" >&2
		return 1
	fi
	echo "$site $(trousseau "$entree")"
}

# The Signed-By keyring of a sources entry "FILE:N", N the stanza of a
# .sources file or the line of a .list file; "-" where there is none.
trousseau() {
	local fichier=${1%:*} numero=${1##*:} cle
	case $fichier in
	*.sources)
		cle=$(awk -v n="$numero" 'BEGIN { RS = "" } NR == n' "$fichier" |
			sed -n 's/^Signed-By:[[:space:]]*\(\/[^[:space:]]*\).*/\1/p') ;;
	*)
		cle=$(sed -n "${numero}s/.*signed-by=\([^] ]*\).*/\1/p" "$fichier") ;;
	esac
	echo "${cle:--}"
}

# mmdebstrap's chroot of the Debian RELEASE, from the machine's archive with
# its keyring, into TARGET, with the options given. Usage:
# mmdebstrapDebian RELEASE TARGET [OPTION...]
mmdebstrapDebian() {
	local publication=$1 cible=$2 depot site cle
	shift 2
	depot=$(archiveDebian)
	read -r site cle <<<"$depot"
	local options=()
	[ "$cle" = - ] || options+=(--keyring="$cle")
	mmdebstrap "${options[@]}" "$@" "$publication" "$cible" "$site"
}

# Runs SCRIPT, a file of .ci/chroot, with its arguments, in a chroot of the
# Debian RELEASE that mmdebstrapDebian makes for it, and removes once the
# script ends, whatever ends it. The chroot is of mmdebstrap's VARIANT with
# the packages of the comma-separated list INCLUDE; or, where VARIANT is a
# tarball of the release's system that mmdebstrap made, that system with
# INCLUDE installed by apt. The script starts in /src, which holds the files
# of FOLDER, and what it leaves in /src/sortie comes back to FOLDER/sortie.
# The whole output goes to FOLDER.log. Usage:
# dansUneDebian RELEASE VARIANT|TARBALL INCLUDE FOLDER SCRIPT [ARGUMENT...]
dansUneDebian() {
	local publication=$1 variante=$2 paquets=$3 dossier=$4 script=$5 ici
	shift 5
	local options
	if [ -f "$variante" ]; then
		options=(--variant=custom --skip=setup --skip=update --skip=cleanup
			--setup-hook='tar -C "$1" -xzf "$SYSTEME"')
		[ -z "$paquets" ] || options+=(--customize-hook='chroot "$1" \
			apt-get install -y --no-install-recommends $(echo "$PAQUETS" | tr , " ")')
	else
		options=(--variant="$variante")
		[ -z "$paquets" ] || options+=(--include="$paquets")
	fi
	cp ".ci/chroot/$script" "$dossier/"
	rm -rf "$dossier/sortie"
	mkdir -p "$dossier/sortie"
	# mmdebstrap splits a special hook's words as sh would.
	printf -v ici '%q' "$dossier"
	# The other hooks run in sh on the host, $1 the chroot, and read the
	# script from the environment; its arguments, each whole, from a file.
	: >"$dossier/arguments"
	(($# == 0)) || printf '%s\0' "$@" >"$dossier/arguments"
	SYSTEME=$variante PAQUETS=$paquets SCRIPT=$script \
		journaliser "$dossier.log" \
		"$script${*:+ $*} failed in a Debian $publication chroot" \
		mmdebstrapDebian "$publication" /dev/null "${options[@]}" \
		--customize-hook='mkdir "$1/src"' \
		--customize-hook="sync-in $ici /src" \
		--customize-hook='chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
			HOME=/root LANG=C.UTF-8 CI="${CI:-}" DEBIAN_FRONTEND=noninteractive \
			/bin/sh -c "cd /src && exec xargs -0 -a arguments /bin/sh ./$SCRIPT"' \
		--customize-hook="sync-out /src/sortie $ici/sortie"
}

# Each STEP that .ci/chroot/ci.sh ran in a chroot of dansUneDebian's FOLDER
# passed; fails naming each that failed or did not run, and its log.
# Usage: etapesPassees FOLDER STEP...
etapesPassees() {
	local dossier=$1 etape statut=0
	shift
	for etape in "$@"; do
		if [ ! -f "$dossier/sortie/$etape.statut" ]; then
			echo "the step $etape did not run in the chroot (see $dossier.log)" >&2
			statut=1
		elif [ "$(cat "$dossier/sortie/$etape.statut")" != 0 ]; then
			tail -n 40 "$dossier/sortie/$etape.log" >&2
			echo "the step $etape failed in the chroot (see $dossier/sortie/$etape.log)" >&2
			statut=1
		fi
	done
	return "$statut"
}
