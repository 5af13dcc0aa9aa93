#!/usr/bin/env bats
# The helpers of .ci/commun.sh and .ci/aides/ that decide a step's verdict,
# each run in a script of its own that sources them, as a step does, on a case that must
# pass and on one that must fail.

setup() {
	racine=$(cd "$BATS_TEST_DIRNAME/../.." && pwd)
	ici=$(mktemp -d)
	declare -gA lacheurs=() retenants=()
}

teardown() {
	local nom
	[ -z "${surveillant:-}" ] || kill "$surveillant" 2>/dev/null || true
	for nom in "${!lacheurs[@]}"; do
		lacher "$nom" || true
	done
	rm -rf "$ici"
}

# Writes the bash commands given, after the sourcing of the helpers, into a
# script file etape.sh, as .ci/run runs a step.
ecrireEtape() {
	# All of CI's helpers, on the script's first line.
	printf 'source %q/.ci/commun.sh; source .ci/aides/paquets.sh; source .ci/aides/chroots.sh\n%s\n' \
		"$racine" "$1" >"$ici/etape.sh"
}

# Runs the bash commands given after sourcing the helpers, from a script file
# etape.sh, as .ci/run runs a step; $1 onwards are the script's arguments.
etape() {
	ecrireEtape "$1"
	shift
	run bash "$ici/etape.sh" "$@"
}

# Fails unless the step stopped with STATUS, having written TEXT, then the
# ERR trap's line. Usage: arreteAvec STATUS TEXT
arreteAvec() {
	[ "$status" -eq "$1" ] && [[ ${lines[-1]} == *": failed (status $1): "* ]] &&
		[ "${output%$'\n'*}" = "$2" ]
}

@test "a failing command stops the step, named with its file, line and status" {
	etape $'true\n(exit 3)\necho after'
	[ "$status" -eq 3 ]
	[ "$output" = "$ici/etape.sh:3: failed (status 3): ( exit 3 )" ]
}

@test "a pipeline fails when any of its commands fails, not only the last" {
	etape $'false | cat\necho after'
	[ "$status" -eq 1 ]
	[ "$output" = "$ici/etape.sh:2: failed (status 1): cat" ]
}

@test "a command substitution stops at its first failing command" {
	etape $'x=$(false; echo y)\necho "after $x"'
	[ "$status" -eq 1 ]
	[[ $output != *after* ]]
}

@test "an unset variable stops the step" {
	etape $'echo "$inconnue"\necho after'
	[ "$status" -ne 0 ]
	[[ $output == *"inconnue: unbound variable"* ]]
	[[ $output != *after* ]]
}

# Runs attendreLesTaches in a step on three jobs that end with STATUSES, in
# ORDER, which the test forces; $status is the step's, and $output what jobs
# lists after the wait, which the shell has not waited for.
# Usage: lacherLesTaches STATUSES ORDER
lacherLesTaches() {
	local i fini finis=()
	for i in 1 2 3; do
		mkfifo "$ici/lacher$i" "$ici/fini$i"
	done
	# Job N holds fini$N open until it ends, once the test writes a line
	# to lacher$N.
	etapeEnFond 'pids=() i=0
for s in $1; do
	i=$((i + 1))
	(exec 3>"$2/fini$i"; read -r _ <"$2/lacher$i"; exit "$s") &
	pids+=($!)
done
statut=0
attendreLesTaches "${pids[@]}" || statut=$?
jobs -p
exit "$statut"' "$1" "$ici"
	for i in 1 2 3; do
		exec {fini}<"$ici/fini$i"
		finis[i]=$fini
	done
	for i in $2; do
		echo >"$ici/lacher$i"
		fini=${finis[i]}
		cat <&"$fini"
		exec {fini}<&-
	done
	status=0
	wait "$aide" || status=$?
	output=$(cat "$ici/sortie")
}

@test "attendreLesTaches passes when every job passes, waiting for each" {
	lacherLesTaches "0 0 0" "1 2 3"
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "attendreLesTaches fails when the first job fails, ending first" {
	lacherLesTaches "3 0 0" "1 2 3"
	[ "$status" -eq 1 ]
	[ -z "$output" ]
}

@test "attendreLesTaches fails when the second job fails, ending first" {
	lacherLesTaches "0 3 0" "2 1 3"
	[ "$status" -eq 1 ]
	[ -z "$output" ]
}

@test "attendreLesTaches fails when the last job fails, ending first" {
	lacherLesTaches "0 0 3" "3 2 1"
	[ "$status" -eq 1 ]
	[ -z "$output" ]
}

@test "attendreLesTaches fails when the last job fails, ending last" {
	lacherLesTaches "0 0 3" "1 2 3"
	[ "$status" -eq 1 ]
	[ -z "$output" ]
}

@test "attendreLesTaches fails when every job fails, in another order than theirs" {
	lacherLesTaches "3 3 3" "2 3 1"
	[ "$status" -eq 1 ]
	[ -z "$output" ]
}

# Runs the bash commands given after sourcing the helpers, as etape does, as
# WHO: root, or autre, a user other than root. The user who runs the tests,
# where they are that one already; root runs them as nobody, who may read
# the step; another user, in a user namespace of its own where unshare maps
# them to root (a chroot allows none: there CI runs as root).
# Usage: etapeEnTantQue WHO COMMANDS [ARGUMENT...]
etapeEnTantQue() {
	local commande=()
	if [ "$1" = root ] && ((EUID != 0)); then
		commande=(unshare --user --map-root-user)
	elif [ "$1" = autre ] && ((EUID == 0)); then
		commande=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
		chmod 755 "$ici"
	fi
	ecrireEtape "$2"
	chmod 644 "$ici/etape.sh"
	run "${commande[@]}" bash "$ici/etape.sh" "${@:3}"
}

# A dpkg-query that finds installed the packages a and c alone, and
# says b, h and r are so only in part, removed or unknown; a dpkg and an
# apt-get that say how they are called, and fail to install e.
installateursSimules='verrouDesInstallations=$(dirname "$0")/verrou
dpkg-query() {
	case ${!#} in
	a | c) printf "install ok installed" ;;
	h) printf "install ok half-installed" ;;
	r) printf "deinstall ok config-files" ;;
	*) echo "dpkg-query: no packages found matching ${!#}" >&2; return 1 ;;
	esac
}
dpkg() { echo "$DEBIAN_FRONTEND dpkg $*"; }
apt-get() {
	echo "$DEBIAN_FRONTEND apt-get $*"
	! flock -n "$verrouDesInstallations" true || echo "the installs lock is free"
	[[ " $* " != *" e "* ]] || return 100
}'

# Who runs the step, as its last line: root or autre.
quiEstCe='echo "as $( ((EUID == 0)) && echo root || echo autre)"'

@test "installer calls nothing where each package is installed, as root" {
	etapeEnTantQue root "$installateursSimules"'
installer a c
installer
'"$quiEstCe"
	[ "$status" -eq 0 ]
	[ "$output" = "as root" ]
}

@test "installer calls nothing where each package is installed, as another user" {
	etapeEnTantQue autre "$installateursSimules"'
installer a c
installer
'"$quiEstCe"
	[ "$status" -eq 0 ]
	[ "$output" = "as autre" ]
}

@test "installer, not as root, names the missing packages and the command that installs them, and fails" {
	etapeEnTantQue autre "$installateursSimules"'
installer a b h c r
'"$quiEstCe"
	[ "$status" -eq 1 ]
	[ "${#lines[@]}" -eq 3 ]
	[ "${lines[0]}" = "missing packages: b h r" ]
	[ "${lines[1]}" = "install them as root: apt-get install -y --no-install-recommends b h r" ]
	[[ ${lines[2]} == *": failed (status 1): "* ]]
}

@test "installer, as root, readies apt and installs the missing packages alone" {
	etapeEnTantQue root "$installateursSimules"'
installer a b h c r
'"$quiEstCe"
	[ "$status" -eq 0 ]
	[ "$output" = "noninteractive dpkg --configure -a
noninteractive apt-get -o DPkg::Lock::Timeout=1800 update
noninteractive apt-get -o DPkg::Lock::Timeout=1800 install -y --no-install-recommends b h r
as root" ]
}

@test "installer, as root, fails when apt-get fails to install" {
	etapeEnTantQue root "$installateursSimules"'
installer a e
'"$quiEstCe"
	[ "$status" -eq 100 ]
	[ "${lines[-2]}" = "noninteractive apt-get -o DPkg::Lock::Timeout=1800 install -y --no-install-recommends e" ]
	[[ ${lines[-1]} == "$racine/.ci/commun.sh:"*": failed (status 100): "* ]]
}

@test "journaliser shows a failing command's output, keeps it in its log, and fails with its message" {
	etape 'journaliser "$1" "the thing failed" sh -c "echo dit; echo erreur >&2; exit 4"' "$ici/log"
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = dit ]
	[ "${lines[1]}" = erreur ]
	[ "${lines[2]}" = "the thing failed (see $ici/log)" ]
	[ "$(cat "$ici/log")" = $'dit\nerreur' ]
}

@test "journaliser keeps a passing command's output in its log, in place of an earlier one, and says nothing" {
	printf '%s\n' dit erreur >"$ici/log"
	etape 'journaliser "$1" "the thing failed" sh -c "echo dit"' "$ici/log"
	[ "$status" -eq 0 ]
	[ -z "$output" ]
	[ "$(cat "$ici/log")" = dit ]
}

@test "dossierNeuf gives build/NAME, emptied of an earlier run's files" {
	mkdir -p "$racine/build/outils/dossier/ancien"
	touch "$racine/build/outils/dossier/ancien/fichier" "$racine/build/outils/dossier/fichier"
	etape 'dossierNeuf outils/dossier'
	[ "$status" -eq 0 ]
	[ "$output" = "$racine/build/outils/dossier" ]
	[ -d "$output" ]
	[ -z "$(ls -A "$output")" ]
}

# A ctest's output, $1 its summary line, then the lines given.
journalCtest() {
	local resume=$1
	shift
	printf '%s\n' "Test project /x" "$@" "" "$resume" "" "Total Test time (real) =   0.52 sec"
}

@test "suitePassee takes a suite run and passed, nothing skipped" {
	journalCtest '100% tests passed, 0 tests failed out of 3' "1/3 Test #1: Base.a ...   Passed    0.01 sec" >"$ici/bon"
	etape 'suitePassee "$1" "the build"' "$ici/bon"
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "suitePassee refuses a suite that failed" {
	journalCtest '67% tests passed, 1 tests failed out of 3' >"$ici/echec"
	etape 'suitePassee "$1" "the build"' "$ici/echec"
	[ "$status" -eq 1 ]
}

@test "suitePassee refuses a suite that skipped a test, naming it" {
	journalCtest '100% tests passed, 0 tests failed out of 3' "  2 - Base.bibliotheques (Skipped)" >"$ici/saute"
	etape 'suitePassee "$1" "the build"' "$ici/saute"
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "  2 - Base.bibliotheques (Skipped)" ]
	[ "${lines[1]}" = "tests skipped or disabled (see $ici/saute)" ]
}

@test "suitePassee refuses a suite that disabled a test" {
	journalCtest '100% tests passed, 0 tests failed out of 3' "  3 - TriTrois.a (Disabled)" >"$ici/desactive"
	etape 'suitePassee "$1" "the build"' "$ici/desactive"
	[ "$status" -eq 1 ]
}

@test "suitePassee refuses an empty log, as a suite that did not run" {
	: >"$ici/vide"
	etape 'suitePassee "$1" "the build"' "$ici/vide"
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "the build ran no suite, or did not pass it (see $ici/vide)" ]
}

# A ctest that declares the tests Base.a and Base.b, and whose run shows
# those of $LANCES, then the summary, and exits with $STATUT.
ctestSimule='ctest() {
	if [ "$3" = -N ]; then
		printf "  Test   #%s: %s\n" 1 Base.a 2 Base.b
		return
	fi
	for t in $LANCES; do
		echo "1/2 Test #1: $t ....   Passed    0.01 sec"
	done
	[ -z "${LAISSE:-}" ] || : >"$TMPDIR/$LAISSE"
	printf "%s\n" "" "100% tests passed, 0 tests failed out of 2"
	return "$STATUT"
}'

# A build in $ici/suite whose sources, in $ici/projet, define its two tests.
suiteApart() {
	mkdir "$ici/suite" "$ici/projet"
	printf 'add_test(NAME Base.%s COMMAND true)\n' a b >"$ici/projet/CMakeLists.txt"
	echo "CMAKE_HOME_DIRECTORY:INTERNAL=$ici/projet" >"$ici/suite/CMakeCache.txt"
}

@test "lancerLaSuite fails when ctest fails, whatever it printed, and keeps its log" {
	suiteApart
	etape "$ctestSimule"'
LANCES="Base.a Base.b" STATUT=8 lancerLaSuite "$1"' "$ici/suite"
	[ "$status" -eq 1 ]
	[ "${lines[-2]}" = "the suite in $ici/suite failed" ]
	[ "$(tail -n 1 "$ici/suite/ctest.log")" = "100% tests passed, 0 tests failed out of 2" ]
}

@test "lancerLaSuite takes a run of each declared test that passed, in any order" {
	suiteApart
	etape "$ctestSimule"'
LANCES="Base.b Base.a" STATUT=0 lancerLaSuite "$1"' "$ici/suite"
	[ "$status" -eq 0 ]
}

@test "lancerLaSuite fails when the run leaves out a test that the build declares" {
	mkdir "$ici/suite"
	etape "$ctestSimule"'
LANCES="Base.a" STATUT=0 lancerLaSuite "$1"' "$ici/suite"
	[ "$status" -eq 1 ]
	[ "${lines[-3]}" = "< Base.b" ]
	[ "${lines[-2]}" = "the suite in $ici/suite ran other tests (>) than its build declares (<) (see $ici/suite/ctest.log)" ]
}

@test "lancerLaSuite fails when the suite leaves a file in its temporary folder" {
	mkdir "$ici/suite"
	etape "$ctestSimule"'
LANCES="Base.a Base.b" STATUT=0 LAISSE=commande.x lancerLaSuite "$1"' "$ici/suite"
	[ "$status" -eq 1 ]
	[ "${lines[-3]}" = "$ici/suite/provisoire/commande.x" ]
	[ "${lines[-2]}" = "the suite in $ici/suite left the files above in its temporary folder" ]
}

# suiteEntiere on a log that shows each test named run and passed, for a
# build that declares Base.a, Base.b and a row of a table, T/T.c/d.
# Usage: suiteLancee NAME...
suiteLancee() {
	printf '%s\n' Base.a Base.b 'T/T.c/d  # GetParam() = d' >"$ici/declares"
	local t
	: >"$ici/log"
	for t in "$@"; do
		echo "  2/3 Test  #12: $t ......................   Passed    0.01 sec" >>"$ici/log"
	done
	etape 'suiteEntiere "$1" "the run" "$2"' "$ici/log" "$ici/declares"
}

@test "suiteEntiere takes a log that shows each declared test run, in any order" {
	suiteLancee Base.b 'T/T.c/d  # GetParam() = d' Base.a
	[ "$status" -eq 0 ]
}

@test "suiteEntiere refuses a log that lacks a declared test" {
	suiteLancee Base.a Base.b
	[ "$status" -eq 1 ]
}

@test "suiteEntiere refuses a log that shows a test that the build does not declare" {
	suiteLancee Base.a Base.b 'T/T.c/d  # GetParam() = d' T/T.c/e
	[ "$status" -eq 1 ]
}

@test "suiteEntiere refuses a row of a table named without its parameter" {
	suiteLancee T/T.c/d Base.a Base.b
	[ "$status" -eq 1 ]
}

@test "suiteEntiere refuses a log that shows no test run" {
	suiteLancee
	[ "$status" -eq 1 ]
}

@test "essaisListes reads ctest -N's names, and not those of a run" {
	run bash -c "source '$racine/.ci/commun.sh'; source .ci/aides/suite.sh; essaisListes" <<'FIN'
Test project /x
  Test   #2: TriTrois.b
  Test   #1: Base.a/vingt#GetParam()=vingt
  1/2 Test   #1: Base.c ....   Passed    0.01 sec

Total Tests: 2
FIN
	[ "$status" -eq 0 ]
	[ "$output" = $'Base.a/vingt#GetParam()=vingt\nTriTrois.b' ]
}

@test "essaisLaisses reads the names that configure leaves out, and no other line" {
	run bash -c "source '$racine/.ci/commun.sh'; source .ci/aides/suite.sh; essaisLaisses /dev/stdin" <<'FIN'
-- Left out of this build's suite: manuel.piege.mandoc, since BASETRITROIS_MANDOC_CHECKS is off
-- Programs under test: /x/Base /x/TriTrois
-- Left out of this build's suite: Base.bibliotheques, since readelf was not found, or so
Left out of this build's suite: Base.durcissement, since it is quoted
FIN
	[ "$status" -eq 0 ]
	[ "$output" = $'Base.bibliotheques\nmanuel.piege.mandoc' ]
}

# drapeauxDeBase, for the FLAGS given in one word, on the lines that
# commandesDeBase picks from a log of Base's compile and link, TriTrois's
# compile and another file's. Usage: chercherLesDrapeaux FLAGS
chercherLesDrapeaux() {
	printf '%s\n' 'cd /b && /usr/bin/c++ -O2 -Wp,-D_FORTIFY_SOURCE=3 -flto=auto -c /s/annuaire/Base.cpp' \
		'/usr/bin/c++ -O2 -Wl,-z,now CMakeFiles/Base.dir/annuaire/Base.cpp.o CMakeFiles/Base.dir/commun/commande.cpp.o -o Base' \
		'/usr/bin/c++ -O2 -fcf-protection -c /s/tri/TriTrois.cpp' \
		'/usr/bin/c++ -fstack-protector -c /s/annuaire/Base.cpp.orig' >"$ici/journal"
	etape 'commandesDeBase "$1" | drapeauxDeBase "the build" ${2}' "$ici/journal" "$1"
}

@test "drapeauxDeBase finds each flag whole on Base's compile and link lines, through -Wp" {
	chercherLesDrapeaux "-O2 -flto=auto -Wl,-z,now -D_FORTIFY_SOURCE=3"
	[ "$status" -eq 0 ]
}

@test "drapeauxDeBase takes Base's lines when no flag is asked for" {
	chercherLesDrapeaux ""
	[ "$status" -eq 0 ]
}

@test "drapeauxDeBase refuses a flag that only TriTrois's line has" {
	chercherLesDrapeaux -fcf-protection
	[ "$status" -eq 1 ]
}

@test "drapeauxDeBase refuses a flag that is only the start of another" {
	chercherLesDrapeaux -flto
	[ "$status" -eq 1 ]
}

@test "commandesDeBase leaves out the line of a file that only starts with Base's source's name" {
	chercherLesDrapeaux -fstack-protector
	[ "$status" -eq 1 ]
}

@test "drapeauxDeBase refuses a flag missing beside one found" {
	chercherLesDrapeaux "-O2 -Wl,-z,relro"
	[ "$status" -eq 1 ]
}

@test "drapeauxDeBase names the flag that Base is built without" {
	chercherLesDrapeaux -Wl,-z,relro
	[ "$status" -eq 1 ]
	[ "${lines[-2]}" = "the build: Base is built without -Wl,-z,relro" ]
}

@test "dansUneDebian fails when mmdebstrap does, naming the script" {
	mkdir "$ici/chroot"
	etape 'mmdebstrapDebian() { echo "$@"; return 3; }
dansUneDebian trixie apt "" "$1" ci.sh format scripts' "$ici/chroot"
	[ "$status" -eq 1 ]
	[ "${lines[-2]}" = "ci.sh format scripts failed in a Debian trixie chroot (see $ici/chroot.log)" ]
	[[ $(cat "$ici/chroot.log") == "trixie /dev/null --variant=apt "* ]]
	[ -f "$ici/chroot/ci.sh" ]
}

@test "dansUneDebian passes when mmdebstrap passes, leaving the script's output folder" {
	mkdir "$ici/chroot"
	etape 'mmdebstrapDebian() { :; }
dansUneDebian trixie apt "" "$1" ci.sh' "$ici/chroot"
	[ "$status" -eq 0 ]
	[ -d "$ici/chroot/sortie" ]
}

@test "dansUneDebian gives the script each of its arguments whole, blanks and all" {
	mkdir "$ici/chroot"
	etape 'mmdebstrapDebian() { :; }
dansUneDebian trixie apt "" "$1" ci.sh "a  b" "" c' "$ici/chroot"
	[ "$status" -eq 0 ]
	[ "$(cd "$ici/chroot" && xargs -0 -a arguments printf '[%s]')" = '[a  b][][c]' ]
}

@test "dansUneDebian gives the script no argument where it has none, whatever an earlier run gave" {
	mkdir "$ici/chroot"
	printf '%s\0' "a  b" "" c >"$ici/chroot/arguments"
	etape 'mmdebstrapDebian() { :; }
dansUneDebian trixie apt "" "$1" ci.sh' "$ici/chroot"
	[ "$status" -eq 0 ]
	[ "$(cd "$ici/chroot" && xargs -0 -a arguments sh -c 'echo "$#"' sh)" = 0 ]
}

@test "the chroot's ci.sh runs every step named, a failed one with the others" {
	mkdir -p "$ici/src/projet/.ci" "$ici/src/sortie"
	printf '%s\n' 'echo "ran $1"' '[ "$1" != b ]' >"$ici/src/projet/.ci/run"
	run sh -c 'cd "$1" && sh "$2" 2 b -- a c' sh "$ici/src" "$racine/.ci/chroot/ci.sh"
	[ "$status" -eq 0 ]
	(
		cd "$ici/src/sortie"
		[ "$(cat a.statut b.statut c.statut)" = $'0\n1\n0' ]
		[ "$(cat a.log b.log c.log)" = $'ran a\nran b\nran c' ]
	)
}

# What the chroot's ci.sh leaves in $ici/chroot/sortie after steps a, which
# passed, and b, which failed.
sortieDuChroot() {
	mkdir -p "$ici/chroot/sortie"
	echo 0 >"$ici/chroot/sortie/a.statut"
	echo 2 >"$ici/chroot/sortie/b.statut"
	echo "b's end" >"$ici/chroot/sortie/b.log"
}

@test "etapesPassees passes the steps that passed" {
	sortieDuChroot
	etape 'etapesPassees "$1" a' "$ici/chroot"
	[ "$status" -eq 0 ]
}

@test "etapesPassees names each step that failed or did not run, and fails" {
	sortieDuChroot
	etape 'etapesPassees "$1" b a c' "$ici/chroot"
	arreteAvec 1 "b's end
the step b failed in the chroot (see $ici/chroot/sortie/b.log)
the step c did not run in the chroot (see $ici/chroot.log)"
}

@test "ditPartout finds a promise's words across lines and blanks" {
	printf 'It runs on arm64,\n  armel and\ts390x.\n' >"$ici/mots"
	etape 'ditPartout "$(enumeration arm64 armel s390x)" "$1"' "$ici/mots"
	[ "$status" -eq 0 ]
}

@test "ditPartout refuses a promise's words that the file does not say, naming them" {
	printf 'It runs on arm64,\n  armel and\ts390x.\n' >"$ici/mots"
	etape 'ditPartout "$(enumeration arm64 s390x)" "$1"' "$ici/mots"
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "$ici/mots does not say \"arm64 and s390x\", which CI keeps" ]
}

@test "ditPartout refuses a promise's words that the file says only as the start of a longer list" {
	printf 'It runs on arm64,\n  armel and\ts390x.\n' >"$ici/mots"
	etape 'ditPartout "$(enumeration arm64 armel)" "$1"' "$ici/mots"
	[ "$status" -eq 1 ]
}

# A build's log whose warnings paquet/avertissements allows, in $ici/connus.
avertissementsAdmis() {
	printf '%s\n' 'dpkg-source: warning: extracting unsigned source package (./base-tritrois_1.0.0-1.dsc)' \
		'-- Configuring done' 'CMake Warning:' '  Manually-specified variables were not used by the project:' \
		'' '    FETCHCONTENT_FULLY_DISCONNECTED' '' '' '-- Generating done' \
		'c++ -Wall -Werror=format-security -c a.cpp' >"$ici/connus"
}

@test "avertissementsConnus takes the warnings that paquet/avertissements allows" {
	avertissementsAdmis
	etape 'avertissementsConnus "$1"' "$ici/connus"
	[ "$status" -eq 0 ]
}

@test "avertissementsConnus refuses a compiler's warning, naming it" {
	avertissementsAdmis
	{ cat "$ici/connus"; echo 'a.cpp:3:1: warning: unused variable'; } >"$ici/inconnus"
	etape 'avertissementsConnus "$1"' "$ici/inconnus"
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = 'a.cpp:3:1: warning: unused variable' ]
}

@test "avertissementsConnus refuses dpkg-gencontrol's warning of an undefined substitution, naming it" {
	avertissementsAdmis
	{ cat "$ici/connus"; echo 'dpkg-gencontrol: warning: Depends field of package x: substitution variable ${y} used, but is not defined'; } >"$ici/inconnus"
	etape 'avertissementsConnus "$1"' "$ici/inconnus"
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = 'dpkg-gencontrol: warning: Depends field of package x: substitution variable ${y} used, but is not defined' ]
}

@test "avertissementsConnus refuses a variable unused by the project that paquet/avertissements does not name, naming it" {
	avertissementsAdmis
	sed 's/FETCHCONTENT_FULLY_DISCONNECTED/BUILD_TESTS/' "$ici/connus" >"$ici/inconnus"
	etape 'avertissementsConnus "$1"' "$ici/inconnus"
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "    BUILD_TESTS" ]
}

# A dpkg and an apt of their own, in $ici: their administrative folder, with
# the package retenu unpacked and left to configure, lists, cache, logs and
# settings, and no source. What runs there leaves the machine's as they are.
gestionnaireApart() {
	mkdir -p "$ici"/dpkg/{info,updates,triggers} \
		"$ici"/apt/{lists/partial,cache/archives/partial,log,etc/apt.conf.d,etc/preferences.d,etc/sources.list.d}
	: >"$ici/apt/etc/sources.list"
	printf '%s\n' 'Package: retenu' 'Status: install ok unpacked' 'Version: 1' \
		'Architecture: all' 'Maintainer: CI <ci@localhost>' 'Description: held' '' \
		>"$ici/dpkg/status"
	# Its postinst says that dpkg holds its locks, and holds them until it
	# reads a line.
	printf '#!/bin/sh\n: >%q\nread ligne || true\n' "$ici/tenu-dpkg" >"$ici/dpkg/info/retenu.postinst"
	chmod +x "$ici/dpkg/info/retenu.postinst"
	printf 'Dir::State "%s/apt";\nDir::State::status "%s/dpkg/status";\nDir::Cache "%s/apt/cache";\nDir::Log "%s/apt/log";\nDir::Etc "%s/apt/etc";\n' \
		"$ici" "$ici" "$ici" "$ici" "$ici" >"$ici/apt.conf"
	echo "log $ici/dpkg-journal" >"$ici/.dpkg.cfg"
	export DPKG_ADMINDIR=$ici/dpkg DPKG_FORCE=not-root APT_CONFIG=$ici/apt.conf HOME=$ici
}

# Starts COMMAND, named NAME, which holds a lock until it reads a line, and
# returns once it has said so, creating the file $ici/tenu-NAME; fails when
# it ends first, or past ten minutes, which only a hang reaches.
# Usage: retenir NAME COMMAND...
retenir() {
	local nom=$1 lacheur i
	shift
	mkfifo "$ici/lacher-$nom"
	"$@" <"$ici/lacher-$nom" >"$ici/$nom.log" 2>&1 3>&- &
	retenants[$nom]=$!
	exec {lacheur}>"$ici/lacher-$nom"
	lacheurs[$nom]=$lacheur
	for ((i = 0; i < 6000; i++)); do
		[ ! -e "$ici/tenu-$nom" ] || return 0
		kill -0 "${retenants[$nom]}" 2>/dev/null || break
		sleep 0.1
	done
	[ ! -e "$ici/tenu-$nom" ] || return 0
	echo "$nom never held its lock:"
	cat "$ici/$nom.log"
	return 1
}

# Lets go the lock that NAME holds, and fails unless it then ended well: a
# line, since the processes started since it began hold its input too.
lacher() {
	local lacheur=${lacheurs[$1]}
	unset "lacheurs[$1]"
	echo >&"$lacheur"
	exec {lacheur}>&-
	wait "${retenants[$1]}"
}

# Waits, as long as the process of PID runs, for FILE to hold TEXT, and
# fails when it ends first; past ten minutes, which only a hang reaches, too.
# Usage: attendreLeTexte FILE TEXT PID
attendreLeTexte() {
	local i fini texte
	for ((i = 0; i < 6000; i++)); do
		fini=0
		kill -0 "$3" 2>/dev/null || fini=1
		texte=$(cat "$1")
		[[ $texte != *"$2"* ]] || return 0
		((fini == 0)) || break
		sleep 0.1
	done
	echo "never saw \"$2\" in $1:"
	cat "$1"
	return 1
}

# Watches FILE's opens from now on, a line "o" each in $ici/ouvertures, in
# the background, and returns once the watch stands. Usage:
# surveillerLesOuvertures FILE
surveillerLesOuvertures() {
	inotifywait -m -e open --format o "$1" >"$ici/ouvertures" 2>"$ici/surveillance.log" 3>&- &
	surveillant=$!
	attendreLeTexte "$ici/surveillance.log" "Watches established." "$surveillant"
}

# Holds dpkg's locks in gestionnaireApart's folder: dpkg configuring retenu.
retenirDpkg() {
	retenir dpkg dpkg --configure -a
}

# Holds apt's lock of the lists in gestionnaireApart's folder: apt-get
# update, held in the hook that it runs first.
retenirApt() {
	retenir apt apt-get -o "APT::Update::Pre-Invoke::=: >'$ici/tenu-apt'; read ligne || true" update
}

# Runs the bash commands given after sourcing the helpers, as etape does, in
# the background, their whole output in $ici/sortie; $aide is their PID.
# $2 onwards are the script's arguments.
etapeEnFond() {
	ecrireEtape "$1"
	# There before the background command opens it, which the test may read
	# first.
	: >"$ici/sortie"
	bash "$ici/etape.sh" "${@:2}" >>"$ici/sortie" 2>&1 3>&- &
	aide=$!
}

@test "dpkg, which does not wait, fails on dpkg's locks that another process holds" {
	gestionnaireApart
	retenirDpkg
	run dpkg --configure -a
	[ "$status" -eq 2 ]
}

@test "apt-get install, told not to wait, fails on dpkg's locks that another process holds" {
	gestionnaireApart
	retenirDpkg
	run apt-get -o DPkg::Lock::Timeout=0 install -y
	[ "$status" -eq 100 ]
}

@test "apt-get update, which does not wait, fails on the lists' lock that another process holds" {
	gestionnaireApart
	retenirApt
	run apt-get update
	[ "$status" -eq 100 ]
}

@test "preparerApt waits for dpkg's locks and for the lists', each held by another process, and goes on once it lets go" {
	gestionnaireApart
	retenirDpkg
	retenirApt
	etapeEnFond 'attenteDesVerrous=600
preparerApt'
	attendreLeTexte "$ici/sortie" "dpkg --configure -a: waiting up to 600 seconds" "$aide"
	lacher dpkg
	attendreLeTexte "$ici/sortie" "update: waiting up to 600 seconds" "$aide"
	lacher apt
	wait "$aide"
	run grep -vxF 'Reading package lists...' "$ici/sortie"
	[ "${#lines[@]}" -eq 4 ]
	[[ ${lines[0]} == "dpkg: error: dpkg frontend lock "*" locked by "* ]]
	[ "${lines[1]}" = "dpkg --configure -a: waiting up to 600 seconds for the lock above, which another process holds" ]
	[ "${lines[2]}" = "E: Could not get lock $ici/apt/lists/lock. It is held by process ${retenants[apt]} (apt-get)" ]
	[ "${lines[3]}" = "apt-get -o DPkg::Lock::Timeout=600 update: waiting up to 600 seconds for the lock above, which another process holds" ]
}

@test "aptGet waits for dpkg's locks that another process holds, by apt-get's own wait, and goes on once it lets go" {
	gestionnaireApart
	retenirDpkg
	surveillerLesOuvertures "$ici/dpkg/lock-frontend"
	etapeEnFond 'aptGet install -y --no-install-recommends'
	# apt-get opens the lock's file at each try: a second try, a second
	# after the first, is its own wait. What it prints of that wait, it
	# does not always print.
	attendreLeTexte "$ici/ouvertures" $'o\no' "$aide"
	lacher dpkg
	wait "$aide"
	[[ $(cat "$ici/sortie") != *"waiting up to"* ]]
}

@test "attendreLesVerrous gives up after attenteDesVerrous seconds on a lock still held, saying so" {
	gestionnaireApart
	retenirDpkg
	# A time limit that only catches a wait without end.
	ecrireEtape 'attenteDesVerrous=2
statut=0
attendreLesVerrous dpkg --configure -a || statut=$?
echo "status $statut"'
	run timeout 300 bash "$ici/etape.sh"
	[ "$status" -eq 0 ]
	[[ ${lines[0]} == "dpkg: error: dpkg frontend lock "*" locked by "* ]]
	[ "${lines[1]}" = "dpkg --configure -a: waiting up to 2 seconds for the lock above, which another process holds" ]
	[ "${lines[-2]}" = "dpkg --configure -a: gave up after 2 seconds on the lock above, which another process still holds; to wait longer, raise attenteDesVerrous in .ci/commun.sh" ]
	[ "${lines[-1]}" = "status 2" ]
}

@test "attendreLesVerrous gives a failure that no lock decided at once, with its output and status" {
	ecrireEtape 'attendreLesVerrous sh -c "echo dit; echo \"E: Unable to locate package x\" >&2; exit 3" || exit'
	run timeout 300 bash "$ici/etape.sh"
	[ "$status" -eq 3 ]
	[ "$output" = $'dit\nE: Unable to locate package x' ]
}

@test "attendreLesVerrous gives a success as it came, with its output" {
	ecrireEtape 'attendreLesVerrous sh -c "echo dit; echo averti >&2"'
	run timeout 300 bash "$ici/etape.sh"
	[ "$status" -eq 0 ]
	[ "$output" = $'dit\naverti' ]
}

# reprotester, told to expect builds EXPECTED (pareils or differents), on a
# reprotest that exits with STATUS, and whose output, its arguments, must
# be in the log. Usage: reprotesterSur STATUS EXPECTED
reprotesterSur() {
	etape 'reprotest() { echo "$*"; return "$2"; }
reprotester "$1" "the package" "$3" --no-diffoscope "$2" || exit' "$ici/log" "$1" "$2"
	[ "$(cat "$ici/log")" = "--no-diffoscope $1" ]
}

@test "reprotester takes builds the same where they should be" {
	reprotesterSur 0 pareils
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "reprotester takes builds that differ where they should" {
	reprotesterSur 1 differents
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "reprotester refuses builds that differ where they should be the same" {
	reprotesterSur 1 pareils
	[ "$status" -eq 1 ]
	[ "$output" = "--no-diffoscope 1
reprotest: the builds of the package differ (see $ici/log)" ]
}

@test "reprotester refuses builds the same where they should differ" {
	reprotesterSur 0 differents
	[ "$status" -eq 1 ]
	[ "$output" = "--no-diffoscope 0
reprotest found no difference between the builds of the package (see $ici/log)" ]
}

@test "reprotester names a build that failed, not builds that differ, where they should be the same" {
	reprotesterSur 2 pareils
	[ "$status" -eq 1 ]
	[ "$output" = "--no-diffoscope 2
reprotest: a build of the package failed, the control or the varied one, or reprotest did (exit status 2): nothing is known of their bytes (see $ici/log)" ]
}

@test "reprotester names a build that failed, not builds that differ, where they should differ" {
	reprotesterSur 2 differents
	[ "$status" -eq 1 ]
	[ "$output" = "--no-diffoscope 2
reprotest: a build of the package failed, the control or the varied one, or reprotest did (exit status 2): nothing is known of their bytes (see $ici/log)" ]
}

# A project of its own in $ici/projet, which the helpers read from once a
# step goes there: its paquet/contenu, of three families.
projetApart() {
	mkdir -p "$ici/projet/paquet"
	printf '%s\n' '# What each package installs.' '' '[deb]' 'drwxr-xr-x /' 'drwxr-xr-x /usr/' \
		'-rwxr-xr-x /usr/bin/Base' '' '[rpm]' '-rwxr-xr-x|||/usr/bin/Base' \
		'drwxr-xr-x|||/usr/share/licenses/base-tritrois' \
		'-rw-r--r--|l||/usr/share/licenses/base-tritrois/LICENSE' '' '[arch]' \
		'drwxr-xr-x /usr/' '-rwxr-xr-x /usr/bin/Base' >"$ici/projet/paquet/contenu"
}

# verifierContenu, in projetApart's project, on a package of FAMILY whose
# files are the lines given. Usage: contenuDuPaquet FAMILY LINE...
contenuDuPaquet() {
	projetApart
	printf '%s\n' "${@:2}" >"$ici/liste"
	etape 'cd "$1/projet"
verifierContenu "$2" "$1/liste"' "$ici" "$1"
}

@test "verifierContenu takes the files that paquet/contenu lists for the family" {
	contenuDuPaquet deb 'drwxr-xr-x /' 'drwxr-xr-x /usr/' '-rwxr-xr-x /usr/bin/Base'
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "verifierContenu refuses a package that lacks a file, naming it" {
	contenuDuPaquet deb 'drwxr-xr-x /' 'drwxr-xr-x /usr/'
	arreteAvec 1 "3d2
< -rwxr-xr-x /usr/bin/Base
the deb package's files are not those of paquet/contenu (<) but those of $ici/liste (>)"
}

@test "verifierContenu refuses a package with a file more, naming it" {
	contenuDuPaquet deb 'drwxr-xr-x /' 'drwxr-xr-x /usr/' '-rwxr-xr-x /usr/bin/Base' '-rwxr-xr-x /usr/bin/TriTrois'
	arreteAvec 1 "3a4
> -rwxr-xr-x /usr/bin/TriTrois
the deb package's files are not those of paquet/contenu (<) but those of $ici/liste (>)"
}

@test "verifierContenu refuses a file of another mode, naming both" {
	contenuDuPaquet deb 'drwxr-xr-x /' 'drwxrwxr-x /usr/' '-rwxr-xr-x /usr/bin/Base'
	arreteAvec 1 "2c2
< drwxr-xr-x /usr/
---
> drwxrwxr-x /usr/
the deb package's files are not those of paquet/contenu (<) but those of $ici/liste (>)"
}

@test "verifierContenu holds a package to its own family's files, not another's" {
	contenuDuPaquet arch 'drwxr-xr-x /' 'drwxr-xr-x /usr/' '-rwxr-xr-x /usr/bin/Base'
	arreteAvec 1 "0a1
> drwxr-xr-x /
the arch package's files are not those of paquet/contenu (<) but those of $ici/liste (>)"
}

# verifierRetire, in projetApart's project, for FAMILY, on a root that holds
# the paths given: a folder where one ends in /, a dangling link where in @,
# an empty file otherwise. Usage: resteApres FAMILY PATH...
resteApres() {
	local chemin
	projetApart
	mkdir "$ici/racine"
	for chemin in "${@:2}"; do
		case $chemin in
		*/) mkdir -p "$ici/racine/$chemin" ;;
		*@) ln -s /nulle/part "$ici/racine/${chemin%@}" ;;
		*) mkdir -p "$ici/racine/${chemin%/*}" && : >"$ici/racine/$chemin" ;;
		esac
	done
	etape 'cd "$1/projet"
verifierRetire "$1/racine" "$2"' "$ici" "$1"
}

@test "verifierRetire takes an empty root" {
	resteApres rpm
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "verifierRetire takes empty folders that the family does not list, and what is under /var" {
	resteApres rpm usr/ usr/share/licenses/ etc/ var/lib/rpm/Packages variable/
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "verifierRetire takes what pacman keeps under /var" {
	resteApres arch etc/ var/lib/pacman/local/base-tritrois-1.0.0-1/files
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "verifierRetire refuses an empty folder that the rpm family lists" {
	resteApres rpm usr/share/licenses/base-tritrois/
	arreteAvec 1 "left after removal: $ici/racine/usr/share/licenses/base-tritrois"
}

@test "verifierRetire refuses an empty folder that the arch family lists" {
	resteApres arch usr/
	arreteAvec 1 "left after removal: $ici/racine/usr"
}

@test "verifierRetire refuses a file that the family lists" {
	resteApres rpm usr/bin/Base
	arreteAvec 1 "left after removal: $ici/racine/usr/bin/Base"
}

@test "verifierRetire refuses a file that the family does not list" {
	resteApres rpm etc/base.conf
	arreteAvec 1 "left after removal: $ici/racine/etc/base.conf"
}

@test "verifierRetire refuses a dangling link" {
	resteApres rpm usr/bin/ usr/bin/TriTrois@
	arreteAvec 1 "left after removal: $ici/racine/usr/bin/TriTrois"
}

# Programs and pages installed in ROOT: Base and TriTrois that answer as
# they should, and each page of each language.
installerApart() {
	local page
	mkdir -p "$1/usr/bin" "$1/usr/share/man/man1" "$1/usr/share/man/fr/man1"
	printf '#!/bin/sh\nprintf "Saisir nom : "\n' >"$1/usr/bin/Base"
	printf '#!/bin/sh\n[ "$(cat)" = "3 1 2" ] && echo 1.000000 2.000000 3.000000\n' >"$1/usr/bin/TriTrois"
	chmod +x "$1/usr/bin/Base" "$1/usr/bin/TriTrois"
	for page in man1/Base man1/TriTrois fr/man1/Base fr/man1/TriTrois; do
		echo | gzip >"$1/usr/share/man/$page.1.gz"
	done
}

# verifierInstalle on installerApart's root, its FILE replaced by a script
# that runs COMMAND, or removed without one. Usage: installerSauf FILE [COMMAND]
installerSauf() {
	installerApart "$ici/racine"
	if [ -n "${2:-}" ]; then
		printf '#!/bin/sh\n%s\n' "$2" >"$ici/racine/$1"
	else
		rm "$ici/racine/$1"
	fi
	etape 'verifierInstalle "$1"' "$ici/racine"
}

@test "verifierInstalle takes programs that answer as they should and pages that man finds" {
	installerApart "$ici/racine"
	etape 'verifierInstalle "$1"' "$ici/racine"
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "verifierInstalle refuses a Base that does not answer as it should" {
	installerSauf usr/bin/Base "printf 'Saisir nom :'"
	arreteAvec 1 "the installed programs answer \"Saisir nom :\" and \"1.000000 2.000000 3.000000\""
}

@test "verifierInstalle refuses a TriTrois that does not answer as it should" {
	installerSauf usr/bin/TriTrois "echo 1 2 3"
	arreteAvec 1 "the installed programs answer \"Saisir nom : \" and \"1 2 3\""
}

# Where man finds no page, it says so first, in its own words.
@test "verifierInstalle refuses a missing English page of Base" {
	installerSauf usr/share/man/man1/Base.1.gz
	[ "$status" -eq 1 ]
	[ "${lines[-2]}" = "man -L en finds no page for Base, not $ici/racine/usr/share/man/man1/Base.1.gz" ]
	[[ ${lines[-1]} == *": failed (status 1): "* ]]
}

@test "verifierInstalle refuses a missing French page of Base, which man finds in English" {
	installerSauf usr/share/man/fr/man1/Base.1.gz
	arreteAvec 1 "man -L fr finds $ici/racine/usr/share/man/man1/Base.1.gz for Base, not $ici/racine/usr/share/man/fr/man1/Base.1.gz"
}

@test "verifierInstalle refuses a missing English page of TriTrois" {
	installerSauf usr/share/man/man1/TriTrois.1.gz
	[ "$status" -eq 1 ]
	[ "${lines[-2]}" = "man -L en finds no page for TriTrois, not $ici/racine/usr/share/man/man1/TriTrois.1.gz" ]
	[[ ${lines[-1]} == *": failed (status 1): "* ]]
}

@test "verifierInstalle refuses a missing French page of TriTrois, which man finds in English" {
	installerSauf usr/share/man/fr/man1/TriTrois.1.gz
	arreteAvec 1 "man -L fr finds $ici/racine/usr/share/man/man1/TriTrois.1.gz for TriTrois, not $ici/racine/usr/share/man/fr/man1/TriTrois.1.gz"
}

# An apt-get whose sources serve trixie main from the entry that $ENTREE
# names, and a mmdebstrap that says how it is called and fails with
# $STATUT.
archiveSimulee='apt-get() {
	[ "$*" = "indextargets --no-release-info Identifier: Packages Release: trixie Component: main --format \$(SITE) \$(SOURCESENTRY)" ] &&
		[ -n "$ENTREE" ] || return 0
	printf "%s\n" "http://deb.example/debian/ $ENTREE" "http://autre.example/debian/ -:1"
}
mmdebstrap() { printf "[%s]" "$@"; echo; return "${STATUT:-0}"; }'

@test "publicationDebian gives the release that the machine's os-release names" {
	printf '%s\n' 'PRETTY_NAME="Debian GNU/Linux 13 (trixie)"' 'VERSION_CODENAME=trixie' 'ID=debian' >"$ici/os-release"
	etape 'fichierDeLaPublication=$1
publicationDebian' "$ici/os-release"
	[ "$status" -eq 0 ]
	[ "$output" = trixie ]
}

@test "publicationDebian fails where the machine's os-release names no release" {
	printf '%s\n' 'PRETTY_NAME="Debian GNU/Linux trixie/sid"' 'VERSION_CODENAME=' 'ID=debian' >"$ici/os-release"
	etape 'fichierDeLaPublication=$1
publicationDebian
echo after' "$ici/os-release"
	arreteAvec 1 "$ici/os-release names no release (VERSION_CODENAME)"
}

# The machine's os-release, of trixie, and its apt sources, which
# archiveSimulee's ENTREE names by file and line: deb822 ones, one-line ones
# for archiveDebian, and for mmdebstrapDebian.
sourcesApt() {
	printf '%s\n' 'Types: deb' 'URIs: http://deb.example/debian/' 'Suites: trixie-updates' \
		'Signed-By: /usr/share/keyrings/premier.gpg' '' 'Types: deb' 'URIs: http://deb.example/debian/' \
		'Suites: trixie' 'Components: main' 'Signed-By:  /usr/share/keyrings/debian.gpg ' >"$ici/debian.sources"
	printf '%s\n' 'deb [signed-by=/k/premier.gpg] http://deb.example/debian/ trixie-updates main' \
		'deb [arch=amd64 signed-by=/k/debian.gpg] http://deb.example/debian/ trixie main' \
		'deb http://deb.example/debian/ trixie main' >"$ici/sources.list"
	printf '%s\n' 'deb [signed-by=/k/debian.gpg] http://deb.example/debian/ trixie main' \
		'deb http://deb.example/debian/ trixie main' >"$ici/mmdebstrap.list"
	echo 'VERSION_CODENAME=trixie' >"$ici/os-release"
}

# archiveDebian on the made-up sources' entry FILE:N. Usage: archiveDe FILE:N
archiveDe() {
	etape "$archiveSimulee"'
fichierDeLaPublication=$1
ENTREE=$2 archiveDebian' "$ici/os-release" "$1"
}

@test "archiveDebian gives the site and the keyring of a deb822 entry that serves the release" {
	sourcesApt
	archiveDe "$ici/debian.sources:2"
	[ "$status" -eq 0 ]
	[ "$output" = "http://deb.example/debian/ /usr/share/keyrings/debian.gpg" ]
}

@test "archiveDebian gives the keyring of the deb822 entry named, the first of its file" {
	sourcesApt
	archiveDe "$ici/debian.sources:1"
	[ "$status" -eq 0 ]
	[ "$output" = "http://deb.example/debian/ /usr/share/keyrings/premier.gpg" ]
}

@test "archiveDebian gives the site and the keyring of a one-line entry, among its options" {
	sourcesApt
	archiveDe "$ici/sources.list:2"
	[ "$status" -eq 0 ]
	[ "$output" = "http://deb.example/debian/ /k/debian.gpg" ]
}

@test "archiveDebian gives - for the keyring of an entry that names none" {
	sourcesApt
	archiveDe "$ici/sources.list:3"
	[ "$status" -eq 0 ]
	[ "$output" = "http://deb.example/debian/ -" ]
}

@test "archiveDebian fails where no apt source serves the release" {
	sourcesApt
	etape "$archiveSimulee"'
fichierDeLaPublication=$1
ENTREE= archiveDebian
echo after' "$ici/os-release"
	arreteAvec 1 "no apt source of this machine serves trixie main"
}

@test "mmdebstrapDebian gives mmdebstrap the archive's site and keyring" {
	sourcesApt
	etape "$archiveSimulee"'
fichierDeLaPublication=$1
ENTREE=$2 mmdebstrapDebian bookworm /x --variant=apt --include=a,b' "$ici/os-release" "$ici/mmdebstrap.list:1"
	[ "$status" -eq 0 ]
	[ "$output" = "[--keyring=/k/debian.gpg][--variant=apt][--include=a,b][bookworm][/x][http://deb.example/debian/]" ]
}

@test "mmdebstrapDebian gives mmdebstrap the archive's site alone where its entry names no keyring" {
	sourcesApt
	etape "$archiveSimulee"'
fichierDeLaPublication=$1
ENTREE=$2 mmdebstrapDebian bookworm /x --variant=apt --include=a,b' "$ici/os-release" "$ici/mmdebstrap.list:2"
	[ "$status" -eq 0 ]
	[ "$output" = "[--variant=apt][--include=a,b][bookworm][/x][http://deb.example/debian/]" ]
}

@test "mmdebstrapDebian fails as mmdebstrap does" {
	sourcesApt
	etape "$archiveSimulee"'
fichierDeLaPublication=$1
ENTREE=$2 STATUT=3 mmdebstrapDebian bookworm /x
echo after' "$ici/os-release" "$ici/mmdebstrap.list:2"
	arreteAvec 3 "[bookworm][/x][http://deb.example/debian/]"
}

@test "mmdebstrapDebian stops before mmdebstrap where no apt source serves the release" {
	sourcesApt
	etape "$archiveSimulee"'
fichierDeLaPublication=$1
ENTREE= mmdebstrapDebian bookworm /x
echo after' "$ici/os-release"
	# Stopped in archiveDebian's command substitution, and so told twice.
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "no apt source of this machine serves trixie main" ]
	[[ $output != *"["* && $output != *after* ]]
}
