# Sourced by every step of .ci/: stops at the first failing command, starts
# from the project's root, and holds the helpers that the steps share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# dpkg, debootstrap and chroot run programs of the sbin folders, which a
# user's login PATH may lack.
PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin

# Installs the Debian packages named that are missing, without the packages
# that they only recommend, as root; as another user, names them and fails.
installer() {
	local paquet manquants=()
	for paquet in "$@"; do
		dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null |
			grep -q 'install ok installed' || manquants+=("$paquet")
	done
	((${#manquants[@]})) || return 0
	if ((EUID != 0)); then
		echo "missing packages: ${manquants[*]}" >&2
		echo "install them as root: apt-get install -y --no-install-recommends ${manquants[*]}" >&2
		return 1
	fi
	apt-get update
	DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
		"${manquants[@]}"
}

# Copies the project's files, but for its build folder, into FOLDER.
copierSources() {
	mkdir -p "$1"
	tar --exclude=./build -cf - . | tar -C "$1" -xf -
}

# The source release of the last commit, made by the target dist in
# FOLDER/dist and unpacked in FOLDER: sets archive to its tarball and
# release to the unpacked tree. Usage: publierSource FOLDER
publierSource() {
	cmake -S . -B "$1/dist" -DBUILD_TESTING=OFF >/dev/null
	cmake --build "$1/dist" --target dist
	local archives=("$1"/dist/base-tritrois-*.tar.gz)
	archive=${archives[0]}
	tar -xzf "$archive" -C "$1"
	release=$1/$(basename "$archive" .tar.gz)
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
	if ! grep -q '^100% tests passed' "$journal"; then
		echo "the package's build ran no suite: $* (see $journal)" >&2
		return 1
	fi
	rienDeSaute "$journal"
}

# Fails, naming them, when ctest's output in LOG shows a test skipped or
# disabled, but for the one that the README allows: CTest counts them as
# passed. Usage: rienDeSaute LOG
rienDeSaute() {
	local sautes
	sautes=$(grep -E '^[[:space:]]+[0-9]+ - .* \((Skipped|Disabled)\)$' "$1" |
		grep -v ' - TriTrois\.LitSansPerteQuandLaMemoireManquePourUnNombre (Skipped)$' |
		sort -u ||
		true)
	if [ -n "$sautes" ]; then
		echo "$sautes" >&2
		echo "tests skipped or disabled (see $1)" >&2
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

# Configures and builds the whole suite in FOLDER, with the CMake arguments
# given, and sets suite to the command that runs it. Usage:
# construireLaSuite FOLDER [CMAKE-ARGUMENT...]
construireLaSuite() {
	local dossier=$1
	shift
	cmake -S . -B "$dossier" -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBASETRITROIS_STRICT_CHECKS=ON "$@"
	cmake --build "$dossier"
	suite=(ctest --test-dir "$dossier" --output-on-failure --no-tests=error
		-j 4 --timeout 300)
}

# The whole suite, built in FOLDER, run on the Base and TriTrois of
# PROGRAMS (a package's, musl's) instead of programs of its own.
suiteSur() {
	construireLaSuite "$1" -DBASETRITROIS_PROGRAMMES="$2"
	"${suite[@]}"
}

# man finds both languages' pages of both programs under ROOT/usr/share/man,
# where a package installed them (man -M would find the English ones alone).
pagesTrouvees() {
	local page
	for page in Base TriTrois; do
		[ "$(MANPATH=$1/usr/share/man man -w "$page")" = \
			"$1/usr/share/man/man1/$page.1.gz" ]
		[ "$(MANPATH=$1/usr/share/man man -L fr -w "$page")" = \
			"$1/usr/share/man/fr/man1/$page.1.gz" ]
	done
}

# Where a package installed the programs under ROOT, they run and answer
# as they should, and man finds their pages: verifierInstalle ROOT.
verifierInstalle() {
	[ "$("$1/usr/bin/Base" </dev/null)" = "Saisir nom : " ]
	[ "$(echo 3 1 2 | "$1/usr/bin/TriTrois")" = "1.000000 2.000000 3.000000" ]
	pagesTrouvees "$1"
}

# Once the package of FAMILY is removed from ROOT, nothing of it is left
# there: only folders may stay, empty, and none that paquet/contenu lists.
# Usage: verifierRetire ROOT FAMILY
verifierRetire() {
	local chemin
	while read -r chemin; do
		if [ ! -d "$1$chemin" ] || contenuAttendu "$2" |
			awk -F'[| ]' '{ sub(/\/$/, "", $NF); print $NF }' | grep -qxF "$chemin"; then
			echo "left after removal: $1$chemin" >&2
			return 1
		fi
	done < <(find "$1" -mindepth 1 -not -path "$1/var*" | sed "s|^$1||")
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

# The Debian packages that the README's requirements name for the test
# command ("On Debian: `apt-get install ...`"), one a line.
paquetsDuReadme() {
	local paquets
	paquets=$(tr '\n' ' ' <README.md |
		sed -n 's/.*On Debian: *`apt-get install \([^`]*\)`.*/\1/p')
	if [ -z "$paquets" ]; then
		echo "README.md names no packages in \"On Debian: \`apt-get install ...\`\"" >&2
		return 1
	fi
	printf '%s\n' $paquets
}

# Runs COMMAND in a mount namespace of its own where the chroot ROOT has
# its /proc and /dev: they end with it, whatever ends it, and the host never
# sees them. Usage: avecMontages ROOT COMMAND...
avecMontages() {
	unshare --mount --propagation private -- /bin/bash -euc '
		mount -t proc proc "$1/proc"
		mount --rbind /dev "$1/dev"
		shift
		exec "$@"' avecMontages "$@"
}

# Runs a command in the chroot ROOT, its /proc and /dev as avecMontages
# gives them. Usage: dansRacine ROOT COMMAND...
dansRacine() {
	avecMontages "$1" chroot "$@"
}

# A minimal chroot of the Debian release SUITE with the packages named,
# made by debootstrap from the machine's Debian archive, in the folder that
# it sets racine to, build/chroots/SUITE-ARCHIVE, and kept: its packages are
# brought up to date only when one is missing or its lists are more than a
# day old. Usage: racineDebian SUITE PACKAGE...
racineDebian() {
	local suite=$1 depot site cle dossier options
	shift
	depot=$(archiveDebian)
	read -r site cle <<<"$depot"
	dossier=$PWD/build/chroots/$suite-$(printf '%s' "$site" | sha256sum | cut -c 1-12)
	racine=$dossier/racine
	if [ ! -e "$dossier/fait" ]; then
		rm -rf --one-file-system "$dossier"
		mkdir -p "$dossier"
		options=(--variant=minbase)
		[ "$cle" = - ] || options+=(--keyring="$cle")
		# debootstrap mounts /proc and /sys in the chroot as it works.
		if ! unshare --mount --propagation private -- debootstrap "${options[@]}" \
			"$suite" "$racine" "$site" >"$dossier/debootstrap.log" 2>&1; then
			tail -n 20 "$dossier/debootstrap.log" >&2
			echo "debootstrap of $suite from $site failed (see $dossier/debootstrap.log)" >&2
			return 1
		fi
		touch "$dossier/fait"
	fi
	local installes=0
	if (($#)); then
		installes=$(dansRacine "$racine" dpkg-query -W \
			-f='${db:Status-Abbrev}\n' "$@" 2>/dev/null | grep -c '^ii' || true)
	fi
	if [ "$installes" != $# ] ||
		[ -z "$(find "$dossier/fait" -mmin -1440)" ]; then
		dansRacine "$racine" apt-get update
		dansRacine "$racine" env DEBIAN_FRONTEND=noninteractive \
			apt-get install -y --no-install-recommends "$@"
		touch "$dossier/fait"
	fi
}

# Runs in the chroot ROOT, from a fresh copy of the project's files in its
# /src, the command that README.md gives on the line that begins with
# BEGINNING: dansRacineLeReadme ROOT BEGINNING.
dansRacineLeReadme() {
	local racine=$1 commande
	commande=$(awk -v debut="$2" 'index($0, debut) == 1 { print; exit }' README.md)
	if [ -z "$commande" ]; then
		echo "no command that begins with \"$2\" in README.md" >&2
		return 1
	fi
	rm -rf --one-file-system "$racine/src"
	copierSources "$racine/src"
	dansRacine "$racine" /bin/bash -euo pipefail -c "cd /src && $commande"
}
