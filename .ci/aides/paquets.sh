# shellcheck shell=bash
# Sourced after commun.sh by the steps that build packages: the source
# release, a package's build with its suite and its warnings, its files as
# paquet/contenu lists them, installed and removed, and the flags on Base's
# command lines.
# shellcheck source=suite.sh
source "${BASH_SOURCE[0]%/*}/suite.sh"

# The source release of the last commit, made by the target dist in
# FOLDER/dist and unpacked beside it: writes the tarball's path, the
# unpacked tree being that path without .tar.gz. Usage: publierSource FOLDER
publierSource() {
	cmake -S . -B "$1/dist" -DBUILD_TESTING=OFF >/dev/null
	cmake --build "$1/dist" --target dist >&2
	local archives=("$1"/dist/base-tritrois-*.tar.gz)
	tar -xzf "${archives[0]}" -C "$1/dist"
	echo "${archives[0]}"
}

# Runs a package's build in FOLDER, its output in LOG, and fails, saying so,
# unless it succeeds with the whole suite run and passed in it. Usage:
# construireAvecLaSuite LOG FOLDER COMMAND...
construireAvecLaSuite() {
	local journal=$1 dossier=$2
	shift 2
	journaliser "$journal" "the package's build failed: $*" env -C "$dossier" "$@"
	suitePassee "$journal" "the package's build: $*"
}

# Runs reprotest with the arguments given, its whole output in LOG, and
# fails unless its two builds of WHAT, the control and the varied one, are
# as EXPECTED, "pareils" (the same) or "differents" (which a trap's must be),
# saying which they were: the same (exit status 0), different (1), or one of
# them, or reprotest itself, failed (any other), which tells nothing of
# their bytes. Usage: reprotester LOG WHAT EXPECTED ARGUMENT...
reprotester() {
	local journal=$1 quoi=$2 attendu=$3 statut=0 message
	shift 3
	reprotest "$@" >"$journal" 2>&1 || statut=$?
	case $statut:$attendu in
	0:pareils | 1:differents) return 0 ;;
	0:*) message="reprotest found no difference between the builds of $quoi" ;;
	1:*) message="reprotest: the builds of $quoi differ" ;;
	*) message="reprotest: a build of $quoi failed, the control or the varied one, or reprotest did (exit status $statut): nothing is known of their bytes" ;;
	esac
	tail -n 40 "$journal" >&2
	echo "$message (see $journal)" >&2
	return 1
}

# Fails, showing them, when a package's build in LOG warns of other things
# than paquet/avertissements allows, each with its reason: a line that says
# "warning", and the lines that a CMake warning goes on with, such as the
# variables that configure did not use. Usage: avertissementsConnus LOG
avertissementsConnus() {
	local lus inconnus
	lus=$(awk '
		/^CMake Warning/ { bloc = 1; print; next }
		bloc && /^ / { print; next }
		bloc && /^$/ { next }
		{ bloc = 0 }
		tolower($0) ~ /warn/' "$1")
	inconnus=$(grep -vxE -f <(sed '/^#/d; /^$/d' paquet/avertissements) <<<"$lus" || true)
	if [ -n "$inconnus" ]; then
		echo "$inconnus" >&2
		echo "the build in $1 warns as above, which paquet/avertissements does not allow" >&2
		return 1
	fi
}

# The files and folders that a package of FAMILY (deb, rpm or arch)
# installs, as paquet/contenu lists them: "MODE PATH", and for rpm "MODE
# FLAGS LANGUAGE PATH". Usage: contenuAttendu FAMILY
contenuAttendu() {
	awk -v famille="[$1]" '/^\[/ { dans = $0 == famille; next }
		dans && NF' paquet/contenu
}

# Fails, showing how, unless FILE lists what contenuAttendu FAMILY does.
# Usage: verifierContenu FAMILY FILE
verifierContenu() {
	if ! contenuAttendu "$1" | diff - "$2"; then
		echo "the $1 package's files are not those of paquet/contenu (<) but those of $2 (>)" >&2
		return 1
	fi
}

# The files and folders of the pacman package at PATH, as paquet/contenu
# lists them.
contenuPacman() {
	bsdtar -tvf "$1" | awk '$9 !~ /^\./ { print $1, "/" $9 }'
}

# The command lines of a build's LOG that compile or link Base, made
# verbose (CMake's makefiles with VERBOSE or CMAKE_VERBOSE_MAKEFILE).
commandesDeBase() {
	grep -E '/annuaire/Base\.cpp( |$)|Base\.cpp\.o( [^ ]+\.o)* -o Base( |$)' "$1" || true
}

# Fails, naming the first missing, unless each FLAG given stands whole among
# Base's command lines, read on standard input, that WHAT built: alone, or
# after a comma (-Wp,-D_FORTIFY_SOURCE=3). Usage: drapeauxDeBase WHAT FLAG...
drapeauxDeBase() {
	local lignes drapeau
	lignes=" $(tr '\n' ' ') "
	for drapeau in "${@:2}"; do
		if [[ $lignes != *" $drapeau "* && $lignes != *",$drapeau "* ]]; then
			echo "$1: Base is built without $drapeau" >&2
			return 1
		fi
	done
}

# man finds both languages' pages of both programs under ROOT/usr/share/man,
# where a package installed them (man -M would find the English ones alone).
pagesTrouvees() {
	local page langue chemin trouve
	for page in Base TriTrois; do
		for langue in en fr; do
			chemin=$1/usr/share/man/man1/$page.1.gz
			[ "$langue" = en ] || chemin=$1/usr/share/man/$langue/man1/$page.1.gz
			trouve=$(MANPATH=$1/usr/share/man man -L "$langue" -w "$page" || true)
			if [ "$trouve" != "$chemin" ]; then
				echo "man -L $langue finds ${trouve:-no page} for $page, not $chemin" >&2
				return 1
			fi
		done
	done
}

# Where a package installed the programs under ROOT, they run and answer
# as they should, and man finds their pages: verifierInstalle ROOT.
verifierInstalle() {
	local base tritrois
	# No pipe: a TriTrois that reads nothing must not kill its writer.
	base=$("$1/usr/bin/Base" </dev/null)
	tritrois=$("$1/usr/bin/TriTrois" <<<"3 1 2")
	if [ "$base" != "Saisir nom : " ] ||
		[ "$tritrois" != "1.000000 2.000000 3.000000" ]; then
		echo "the installed programs answer \"$base\" and \"$tritrois\"" >&2
		return 1
	fi
	pagesTrouvees "$1"
}

# Once the package of FAMILY is removed from ROOT, nothing of it is left
# there: only folders may stay, empty, and none that paquet/contenu lists.
# Usage: verifierRetire ROOT FAMILY
verifierRetire() {
	local chemin listes
	listes=$(contenuAttendu "$2" | awk -F'[| ]' '{ sub(/\/$/, "", $NF); print $NF }')
	while read -r chemin; do
		if [ -d "$1$chemin" ] && ! grep -qxF "$chemin" <<<"$listes"; then
			continue
		fi
		echo "left after removal: $1$chemin" >&2
		return 1
	done < <(find "$1" -mindepth 1 -not -path "$1/var*" | sed "s|^$1||")
}
