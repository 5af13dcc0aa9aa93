# shellcheck shell=bash
# Sourced by every step of .ci/: stops at the first failing command, which
# it names with its file and line (and each function call that led to it),
# starts from the project's root, and holds the helpers that every kind of
# step shares; those of one concern are in .ci/aides/, which a step sources
# as it needs them.
set -Eeuo pipefail
# A command substitution, $(helper), stops at its first failing command too.
shopt -s inherit_errexit
trap 'echo "${BASH_SOURCE[0]:-$0}:$LINENO: failed (status $?): $BASH_COMMAND" >&2' ERR
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# dpkg, mmdebstrap and piuparts run programs of the sbin folders, which a
# user's login PATH may lack.
PATH=$PATH:/usr/local/sbin:/usr/sbin:/sbin
# How long CI waits at most, in seconds, for a lock of apt's or dpkg's that
# another process holds: far past any install or upgrade, it only catches one
# that hangs, within the step's own limit.
attenteDesVerrous=1800
# What dpkg and apt-get say, untranslated, when another process holds their
# lock: dpkg 1.20's "is locked by", 1.21's and 1.22's "was locked by" (another
# process, or the program that holds it), apt-get's lock of the
# lists or the archives, and its lock of dpkg's that its wait did not get.
verrouTenu='^(dpkg: error: .* (is|was) locked by |E: Could not get lock |E: Unable to .*, is another process using it\?)'
# The lock that root's installs take one at a time, those of steps side by
# side as those of other runs: apt's and dpkg's own locks leave an apt-get
# update free to replace the package cache that another install writes.
verrouDesInstallations=/run/lock/base-tritrois-installer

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
	installerSeul install -y --no-install-recommends "${manquants[@]}"
}

# Readies apt and runs apt-get with the arguments given, as root, under the
# lock of the installs, which it takes for itself alone. Usage:
# installerSeul ARGUMENT...
installerSeul() {
	local fdVerrou
	mkdir -p "$(dirname "$verrouDesInstallations")"
	exec {fdVerrou}>"$verrouDesInstallations"
	if ! flock -w "$attenteDesVerrous" "$fdVerrou"; then
		echo "gave up after $attenteDesVerrous seconds on $verrouDesInstallations, which another install holds" >&2
		return 1
	fi
	preparerApt
	aptGet "$@"
	exec {fdVerrou}>&-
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

# Runs COMMAND, a call of dpkg or apt-get, again each second while it fails
# because another process holds a lock of theirs (an unattended upgrade,
# another run's install), saying so once; fails, saying how long it waited,
# once attenteDesVerrous seconds have passed. Neither dpkg nor apt-get
# update waits for such a lock of its own accord. Their messages, which
# tell a lock held, are read untranslated. Usage: attendreLesVerrous COMMAND...
attendreLesVerrous() {
	local erreurs statut verrou debut=$SECONDS attente=
	erreurs=$(mktemp)
	while true; do
		statut=0 verrou=
		LC_ALL=C "$@" 2>"$erreurs" || statut=$?
		((statut == 0)) || verrou=$(grep -m 1 -E "$verrouTenu" "$erreurs" || true)
		if [ -z "$verrou" ] || ((SECONDS - debut >= attenteDesVerrous)); then
			cat "$erreurs" >&2
			rm -f "$erreurs"
			[ -z "$verrou" ] || echo "$*: gave up after $attenteDesVerrous seconds on the lock above, which another process still holds; to wait longer, raise attenteDesVerrous in .ci/commun.sh" >&2
			return "$statut"
		fi
		if [ -z "$attente" ]; then
			attente=1
			echo "$verrou" >&2
			echo "$*: waiting up to $attenteDesVerrous seconds for the lock above, which another process holds" >&2
		fi
		sleep 1
	done
}

# apt-get, run as CI runs it as root: without questions, waiting for the
# locks that another process holds, dpkg's by apt-get's own wait.
# Usage: aptGet ARGUMENT...
aptGet() {
	DEBIAN_FRONTEND=noninteractive attendreLesVerrous \
		apt-get -o DPkg::Lock::Timeout="$attenteDesVerrous" "$@"
}

# Before apt installs as root: a run killed while dpkg worked leaves
# packages to configure, and apt refuses to go on until they are; the lists
# are brought up to date.
preparerApt() {
	DEBIAN_FRONTEND=noninteractive attendreLesVerrous dpkg --configure -a
	aptGet update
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
	installerSeul build-dep -y --no-install-recommends ./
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

# The words given, each as code in Markdown, in prose: "`a` and `b`".
enumerationCitee() {
	local mot citees=()
	for mot in "$@"; do
		citees+=("\`$mot\`")
	done
	enumeration "${citees[@]}"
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

# Waits for each background job of PID given, and fails when any failed,
# once all have ended. Usage: attendreLesTaches PID...
attendreLesTaches() {
	local pid statut=0
	for pid in "$@"; do
		wait "$pid" || statut=1
	done
	return "$statut"
}
