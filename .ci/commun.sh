# shellcheck shell=bash
# Sourced by every step of .ci/: stops at the first failing command, which
# it names with its file and line (and each function call that led to it),
# starts from the project's root, and holds the helpers that the steps share.
set -Eeuo pipefail
# A command substitution, $(helper), stops at its first failing command too.
shopt -s inherit_errexit
trap 'echo "${BASH_SOURCE[0]:-$0}:$LINENO: failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# dpkg, mmdebstrap and piuparts run programs of the sbin folders, which a
# user's login PATH may lack.
PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin

# Installs the Debian packages named that are missing, without the packages
# that they only recommend, as root; as another user, names them and fails.
installer() {
	local paquet manquants=()
	for paquet in "$@"; do
		[ "$(dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null || true)" = \
			"install ok installed" ] || manquants+=("$paquet")
	done
	((${#manquants[@]})) || return 0
	if ((EUID != 0)); then
		echo "missing packages: ${manquants[*]}" >&2
		echo "install them as root: apt-get install -y --no-install-recommends ${manquants[*]}" >&2
		return 1
	fi
	preparerApt
	DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
		"${manquants[@]}"
}

# Root, running a step through sudo in the clone of the user who called
# sudo, goes on as that user once the step has installed what it needs: the
# files that the step writes in the clone are that user's. The step starts
# again, as that user, and finds everything installed. Usage, after the
# step's installs: commeLAppelant "$0"
commeLAppelant() {
	if ((EUID == 0)) && [ -n "${SUDO_USER:-}" ] && [ "${SUDO_UID:-0}" != 0 ] &&
		[ "$(stat -c %u .)" = "$SUDO_UID" ]; then
		exec runuser -u "$SUDO_USER" -- bash "$1"
	fi
}

# Before apt installs as root: a run killed while dpkg worked leaves
# packages to configure, and apt refuses to go on until they are; the lists
# are brought up to date.
preparerApt() {
	DEBIAN_FRONTEND=noninteractive dpkg --configure -a
	apt-get update
}

# Installs what builds and tests the project, as debian/control's
# Build-Depends list it, as installer does.
installerPourConstruire() {
	installer dpkg-dev
	if dpkg-checkbuilddeps 2>/dev/null; then
		return 0
	fi
	if ((EUID != 0)); then
		dpkg-checkbuilddeps || true
		echo "install them as root: apt-get build-dep ./" >&2
		return 1
	fi
	preparerApt
	DEBIAN_FRONTEND=noninteractive apt-get build-dep -y --no-install-recommends ./
}

# A step's folder, build/NAME, emptied: removed, never into a file system
# mounted below it, and made anew. Prints its path. Usage:
# dossier=$(dossierNeuf NAME)
dossierNeuf() {
	local dossier=$PWD/build/$1
	rm -rf --one-file-system "$dossier"
	mkdir -p "$dossier"
	echo "$dossier"
}

# The files that git tracks in this clone, with the pathspecs given, one a
# line. git refuses a clone that another user owns, and says so, unless told
# that this one is safe: a step that root runs there reads it all the same.
fichiersSuivis() {
	git -c safe.directory="$PWD" ls-files "$@"
}

# Copies the project's files, but for its build folder, into FOLDER.
copierSources() {
	mkdir -p "$1"
	tar --exclude=./build -cf - . | tar -C "$1" -xf -
}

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
	if ! (cd "$dossier" && "$@") >"$journal" 2>&1; then
		tail -n 40 "$journal" >&2
		echo "the package's build failed: $* (see $journal)" >&2
		return 1
	fi
	suitePassee "$journal" "the package's build: $*"
}

# Fails, saying so with WHAT, unless ctest's output in LOG shows the whole
# suite run and passed, nothing skipped. Usage: suitePassee LOG WHAT
suitePassee() {
	if ! grep -q '^100% tests passed, 0 tests failed out of' "$1"; then
		echo "$2 ran no suite, or did not pass it (see $1)" >&2
		return 1
	fi
	rienDeSaute "$1"
}

# The names of the tests that ctest -N lists in its output on standard
# input, or in a log that holds it, one a line, sorted.
essaisListes() {
	sed -n 's/^ *Test *#[0-9]*: //p' | sort
}

# The tests that the build in FOLDER declares, by name, as essaisListes.
essaisDeclares() {
	local liste
	liste=$(ctest --test-dir "$1" -N)
	essaisListes <<<"$liste"
}

# The tests that the configure whose output is in LOG leaves out, saying
# why, by name, as essaisListes.
essaisLaisses() {
	sed -n "s/^-- Left out of this build's suite: \([^,]*\), since .*/\1/p" "$1" | sort
}

# Fails, showing the difference, unless ctest's output in LOG shows run each
# test of the file DECLARED, a build's tests as essaisDeclares gives them,
# and no other: a run that a filter narrows (ctest -R, -E, -L) passes
# otherwise. Usage: suiteEntiere LOG WHAT DECLARED
suiteEntiere() {
	local lances
	# "  3/156 Test  #33: NAME ........   Passed    0.01 sec": a name may hold
	# blanks ("A/B.c/d  # GetParam() = d"), never a blank and dots.
	lances=$(sed -n 's/^ *[0-9]*\/[0-9]* Test *#[0-9]*: \(.*\) \.\{3,\} .*$/\1/p' "$1" | sort)
	if ! diff "$3" - <<<"$lances"; then
		echo "$2 ran other tests (>) than its build declares (<) (see $1)" >&2
		return 1
	fi
}

# Fails, naming them, when ctest's output in LOG shows a test skipped or
# disabled, which CTest counts as passed: a test that cannot run somewhere
# is left out of the build there, and configure says so. Usage:
# rienDeSaute LOG
rienDeSaute() {
	local sautes
	sautes=$(grep -E '^[[:space:]]+[0-9]+ - .* \((Skipped|Disabled)\)$' "$1" |
		sort -u || true)
	if [ -n "$sautes" ]; then
		echo "$sautes" >&2
		echo "tests skipped or disabled (see $1)" >&2
		return 1
	fi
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

# Runs the workflow PRESET on a fresh configure, its output into LOG, and
# fails unless its suite passes, nothing skipped, with every test that its
# build declares, listed into DECLARED. Usage: lancerLeFlux PRESET LOG DECLARED
lancerLeFlux() {
	if ! cmake --workflow --preset "$1" --fresh 2>&1 | tee "$2"; then
		echo "the workflow $1 failed (see $2)" >&2
		return 1
	fi
	suitePassee "$2" "the workflow $1"
	essaisDeclares "build/$1" >"$3"
	suiteEntiere "$2" "the workflow $1" "$3"
}

# Configures and builds the whole suite in FOLDER with Ninja, which it
# installs if missing, and the CMake arguments given. Usage:
# construireLaSuite FOLDER [CMAKE-ARGUMENT...]
construireLaSuite() {
	local dossier=$1
	shift
	installer ninja-build
	cmake -S . -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBASETRITROIS_STRICT_CHECKS=ON "$@"
	cmake --build "$dossier"
}

# Runs the suite built in FOLDER, under the command given if any (env,
# faketime), and fails unless it passes with nothing skipped. Usage:
# lancerLaSuite FOLDER [COMMAND...]
lancerLaSuite() {
	local dossier=$1
	shift
	local quoi="the suite in $dossier${*:+ under $*}"
	if ! "$@" ctest --test-dir "$dossier" --output-on-failure --no-tests=error \
		-j 4 | tee "$dossier/ctest.log"; then
		echo "$quoi failed" >&2
		return 1
	fi
	suitePassee "$dossier/ctest.log" "$quoi"
	essaisDeclares "$dossier" >"$dossier/declares"
	suiteEntiere "$dossier/ctest.log" "$quoi" "$dossier/declares"
}

# The whole suite, built in FOLDER, run on the Base and TriTrois of
# PROGRAMS (a package's, musl's) instead of programs of its own.
suiteSur() {
	construireLaSuite "$1" -DBASETRITROIS_PROGRAMMES="$2"
	lancerLaSuite "$1"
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
	base=$("$1/usr/bin/Base" </dev/null)
	tritrois=$(echo 3 1 2 | "$1/usr/bin/TriTrois")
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

# The words given, in prose: "a", "a and b", "a, b and c".
enumeration() {
	local texte=$1
	shift
	while (($# > 1)); do
		texte+=", $1"
		shift
	done
	if (($#)); then
		texte+=" and $1"
	fi
	echo "$texte"
}

# Fails, naming the file, unless each FILE says TEXT, its lines joined and
# its blanks squeezed: the words of a promise that a step keeps, and reads
# from where the step states it. Usage: ditPartout TEXT FILE...
ditPartout() {
	local fichier mots
	for fichier in "${@:2}"; do
		mots=$(tr -s '[:space:]' ' ' <"$fichier")
		if [[ $mots != *"$1"* ]]; then
			echo "$fichier does not say \"$1\", which CI keeps" >&2
			return 1
		fi
	done
}

# Fails, saying why, unless the step runs as root.
exigerRoot() {
	if ((EUID != 0)); then
		echo "$1 needs root: run .ci/run as root" >&2
		return 1
	fi
}

# The codename of the machine's Debian release, as /etc/os-release gives it.
publicationDebian() {
	local version
	version=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
	if [ -z "$version" ]; then
		echo "/etc/os-release names no release (VERSION_CODENAME)" >&2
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

# Runs COMMAND, its whole output in LOG, and fails, showing the log's end and
# MESSAGE, when the command fails. Usage: journaliser LOG MESSAGE COMMAND...
journaliser() {
	local journal=$1 message=$2
	shift 2
	if ! "$@" >"$journal" 2>&1; then
		tail -n 40 "$journal" >&2
		echo "$message (see $journal)" >&2
		return 1
	fi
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

# Waits for each background job of PID given, and fails when any failed,
# once all have ended. Usage: attendre PID...
attendre() {
	local pid statut=0
	for pid in "$@"; do
		wait "$pid" || statut=1
	done
	return "$statut"
}
