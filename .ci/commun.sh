# Sourced by every step of .ci/: stops at the first failing command, starts
# from the project's root, and holds the helpers that the steps share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Installs the Debian packages named that are missing, as root; as another
# user, names them and fails.
installer() {
	local paquet manquants=()
	for paquet in "$@"; do
		dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null |
			grep -q 'install ok installed' || manquants+=("$paquet")
	done
	((${#manquants[@]})) || return 0
	if ((EUID != 0)); then
		echo "missing packages: ${manquants[*]}" >&2
		echo "install them as root: apt-get install -y ${manquants[*]}" >&2
		return 1
	fi
	apt-get update
	DEBIAN_FRONTEND=noninteractive apt-get install -y "${manquants[@]}"
}

# Copies the project's files, but for its build folder, into FOLDER.
copierSources() {
	mkdir -p "$1"
	tar --exclude=./build -cf - . | tar -C "$1" -xf -
}

# Configures and builds the package preset in FOLDER, then runs cpack there
# with the arguments given: paquetDans FOLDER [CPACK-ARGUMENT...].
paquetDans() {
	local dossier=$1
	shift
	cmake --preset paquet -B "$dossier"
	cmake --build "$dossier"
	(
		cd "$dossier"
		cpack "$@"
	)
}

# The whole suite, built in FOLDER, run on the Base and TriTrois of
# PROGRAMS (a package's, musl's) instead of programs of its own.
suiteSur() {
	cmake -S . -B "$1" -G Ninja -DCMAKE_BUILD_TYPE=Release \
		-DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DBASETRITROIS_PROGRAMMES="$2"
	cmake --build "$1"
	ctest --test-dir "$1" --output-on-failure --no-tests=error -j 4 --timeout 300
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

# Fails, saying why, unless the step runs as root.
exigerRoot() {
	if ((EUID != 0)); then
		echo "$1 needs root: run .ci/run as root" >&2
		return 1
	fi
}

# Where the installed version of a package came from, as apt's policy says:
# "SITE SUITE COMPONENT KEYRING", the keyring that the machine's apt sources
# trust the archive with ("-" where they name none, and apt's own trust
# serves).
origine() {
	local paquet=$1 version site suite composant entree
	version=$(dpkg-query -W -f='${Version}' "$paquet")
	read -r site suite composant < <(apt-cache madison "$paquet" |
		awk -F'[|]' -v v="$version" '{ gsub(/ /, "", $2) } $2 == v {
			split($3, d, " "); split(d[2], s, "/")
			print d[1], s[1], s[2]; exit }') || true
	if [ -z "${site:-}" ]; then
		echo "no archive of the machine's apt sources holds $paquet $version" >&2
		return 1
	fi
	entree=$(apt-get indextargets "Site: $site" "Release: $suite" \
		"Component: $composant" --format '$(SOURCESENTRY)' | head -n 1)
	echo "$site $suite $composant $(trousseau "$entree")"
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

# Gives apt a sources list and state of its own under FOLDER, for one suite
# of an archive, and reads that suite's index: the machine's apt
# configuration and installed packages stay as they are. Usage: depotPrive
# FOLDER SITE SUITE KEYRING [APT-SETTING...], each setting a line of
# apt.conf; then APT_CONFIG=FOLDER/apt.conf apt-get and apt-cache work on it.
depotPrive() {
	local dossier=$1 site=$2 suite=$3 cle=$4
	shift 4
	mkdir -p "$dossier/apt/lists/partial" "$dossier/apt/archives/partial"
	local signe=""
	[ "$cle" = - ] || signe="[signed-by=$cle] "
	echo "deb $signe$site $suite main" >"$dossier/apt/sources.list"
	{
		echo "Dir::Etc::SourceList \"$dossier/apt/sources.list\";"
		echo "Dir::Etc::SourceParts \"$dossier/apt/sources.list.d\";"
		echo "Dir::State \"$dossier/apt\";"
		echo "Dir::State::status \"/dev/null\";"
		echo "Dir::Cache \"$dossier/apt\";"
		printf '%s\n' "$@"
	} >"$dossier/apt.conf"
	APT_CONFIG=$dossier/apt.conf apt-get update
}

# Downloads packages through the own apt of FOLDER and unpacks them into
# DESTINATION. Usage: deballer FOLDER DESTINATION PACKAGE...
deballer() {
	local depot=$1 destination=$2 debs paquet
	shift 2
	debs=$(mktemp -d "$depot/debs.XXXXXX")
	(
		cd "$debs"
		APT_CONFIG=$depot/apt.conf apt-get download "$@"
	)
	for paquet in "$debs"/*.deb; do
		dpkg-deb -x "$paquet" "$destination"
	done
}
