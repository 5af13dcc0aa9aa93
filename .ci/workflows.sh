#!/bin/bash
# The README's test command: the workflows, each in the folder that its
# preset names, build/PRESET, configured afresh, with no test skipped, each running every test
# that its build declares: those of the default build, but for those that
# its configure names as left out. The sanitizer builds are instrumented,
# and every configure preset, configured alone in a copy of the project,
# keeps what the presets promise, a warning an error among them.
# Run by root itself, as CI runs it, the step runs once, as the README says
# a user runs it: through sudo, in a copy of the project that the user owns,
# whose every file must then stay theirs, and their own next build pass.
source "$(dirname "$0")/commun.sh"
source .ci/aides/paquets.sh
installerPourConstruire
# The presets' generator, the clang preset's compiler and MemorySanitizer,
# what the couverture preset's configure finds, and jq, which writes the
# presets' trap.
installer ninja-build clang libclang-rt-dev gcovr jq
commeLAppelant "$0"
if ((EUID == 0)) && [ "${SUDO_UID:-0}" = 0 ]; then
	dossier=$(dossierNeuf workflows)
	# nobody stands for the user, in a folder that nobody reaches (the
	# project in root's home is not one), and the environment for sudo's;
	# its workflows' logs come back to build/workflows, where their
	# messages say they are.
	atelier=$(mktemp -d)
	trap 'rm -rf --one-file-system "$atelier"' EXIT
	trap 'exit 1' INT TERM
	chmod 755 "$atelier"
	copierSources "$atelier/projet"
	chown -R nobody: "$atelier/projet"
	# The files of the copy that are not nobody's, one a line.
	fichiersDAutrui() {
		find "$atelier/projet" ! -user nobody
	}
	statut=0
	env -C "$atelier/projet" SUDO_USER=nobody SUDO_UID="$(id -u nobody)" \
		SUDO_GID="$(id -g nobody)" bash .ci/run workflows || statut=$?
	if [ -d "$atelier/projet/build/workflows" ]; then
		find "$atelier/projet/build/workflows" -maxdepth 1 -type f \
			-exec cp -t "$dossier" {} +
	fi
	if ((statut != 0)); then
		echo "the README's test command, run through sudo by a user, failed" >&2
		exit 1
	fi
	autrui=$(fichiersDAutrui)
	if [ -n "$autrui" ]; then
		echo "$autrui" >&2
		echo "the README's test command, run through sudo, leaves the files above to another user than the project's" >&2
		exit 1
	fi
	# The trap: a file of root's.
	piege=$atelier/projet/build/piege
	touch "$piege"
	if [ "$(fichiersDAutrui)" != "$piege" ]; then
		echo "the check of the files' owner did not find $piege, root's" >&2
		exit 1
	fi
	rm "$piege"
	journaliser "$dossier/utilisateur.log" \
		"after the README's test command through sudo, the user's own build failed" \
		runuser -u nobody -- env -C "$atelier/projet" cmake --workflow --preset default
	exit 0
fi
dossierNeuf workflows >/dev/null
# The presets' workflows but couverture's, which the step couverture runs:
# the README and HACKING give their number, in words.
fluxLances=$(jq -r '.workflowPresets[].name | select(. != "couverture")' CMakePresets.json)
mapfile -t fluxLances <<<"$fluxLances"
enLettres=(zero one two three four five six seven eight nine ten)
ditPartout "in ${enLettres[${#fluxLances[@]}]} builds" README.md
ditPartout "runs the ${enLettres[${#fluxLances[@]}]} others" HACKING.md
for preset in "${fluxLances[@]}"; do
	journal=build/workflows/$preset.log
	lancerLeFlux "$preset" "$journal" "build/workflows/$preset.declares"
	# A build leaves out of the default build's tests only those that its
	# configure names, saying why.
	laisses=$(essaisLaisses "$journal")
	if ! sort "build/workflows/$preset.declares" - <<<"$laisses" | sed '/^$/d' |
		diff build/workflows/default.declares -; then
		echo "the workflow $preset's tests and those that its configure leaves out (>) are not the default build's (<) (see $journal)" >&2
		exit 1
	fi
done
# What every configure preset's cache holds, VARIABLE=VALUE.
reglages=(CMAKE_GENERATOR=Ninja CMAKE_COMPILE_WARNING_AS_ERROR=ON
	BASETRITROIS_STRICT_CHECKS=ON BUILD_TESTING=ON)
# The #warning that every preset's build must refuse.
avertissement='a warning, which the presets make an error'

# The configure presets of the project in FOLDER, as cmake lists them, one a
# line.
presetsDe() {
	local liste
	liste=$(cmake -S "$1" --list-presets=configure)
	sed -n 's/^  "\([^"]*\)".*/\1/p' <<<"$liste"
}

# What the presets promise PRESET, KEY=VALUE a line: its build folder, the
# variables of reglages in its cache, the pages' rendering, which default
# alone checks, and a build that refuses a #warning.
promisA() {
	local pages=OFF
	if [ "$1" = default ]; then
		pages=ON
	fi
	printf '%s\n' "folder=build/$1" "${reglages[@]}" \
		"BASETRITROIS_PAGE_CHECKS=$pages" '#warning=refused'
}

# The same, as PRESET keeps it in the copy of the project COPY, configured
# there as the preset alone says, its output in LOG, and its target averti
# built. Fails when configure does. Usage: tenuPar COPY PRESET LOG
tenuPar() {
	local construction cache reglage variable
	cmake -S "$1" --preset "$2" >"$3" 2>&1 || return 1
	construction=$(sed -n 's/^-- Build files have been written to: //p' "$3")
	echo "folder=${construction#"$PWD/$1"/}"
	cache=$(<"$construction/CMakeCache.txt")
	for reglage in "${reglages[@]}" BASETRITROIS_PAGE_CHECKS; do
		variable=${reglage%%=*}
		echo "$variable=$(sed -n "s/^$variable:[^=]*=//p" <<<"$cache")"
	done
	if cmake --build "$construction" --target averti >>"$3" 2>&1; then
		echo '#warning=built'
	elif grep -q "error: .*\"$avertissement\"" "$3"; then
		echo '#warning=refused'
	else
		echo '#warning=failed otherwise'
	fi
}

# Fails, naming each preset and each of its promises that it breaks, unless
# every configure preset of the copy of the project COPY (a path from the
# project's root) keeps what promisA says. The copy gets averti, a source
# with a #warning, as a target; each preset's log is COPY.PRESET.log.
# Usage: presetsTenus COPY
presetsTenus() {
	local liste preset journal tenu quoi promis obtenu brises=
	printf '#warning "%s"\nint main() {}\n' "$avertissement" >"$1/averti.cpp"
	echo 'add_executable(averti averti.cpp)' >>"$1/CMakeLists.txt"
	liste=$(presetsDe "$1") || return 1
	if [ -z "$liste" ]; then
		echo "cmake lists no configure preset in $1" >&2
		return 1
	fi
	while read -r preset; do
		journal=$1.$preset.log
		if ! tenu=$(tenuPar "$1" "$preset" "$journal"); then
			brises+="the preset $preset: configure: failed (see $journal)"$'\n'
			continue
		fi
		while IFS="=" read -r quoi promis; do
			obtenu=$(sed -n "s/^$quoi=//p" <<<"$tenu")
			if [ "$obtenu" != "$promis" ]; then
				brises+="the preset $preset: $quoi: ${obtenu:-none}, not $promis (see $journal)"$'\n'
			fi
		done <<<"$(promisA "$preset")"
	done <<<"$liste"
	if [ -n "$brises" ]; then
		printf '%s' "$brises" >&2
		return 1
	fi
}
ditPartout "its cache holds $(enumerationCitee "${reglages[@]}")," HACKING.md
presets=build/workflows/presets
copierSources "$presets"
presetsTenus "$presets"
# The check's trap: a copy whose default alone has what commun sets, and
# commun the opposite of each; default's compiler is launched by false, so
# that its build fails for another reason than the #warning; and a preset
# more, casse, whose configure fails. Each promise of each other preset
# must be named broken, of default's its build alone, and casse's
# configure.
piege=build/workflows/presets-piege
copierSources "$piege"
jq '(.configurePresets[] | select(.name == "commun")) as $commun |
	.configurePresets |= map(
		if .name == "commun" then
			.generator = "Unix Makefiles" |
			.binaryDir = "${sourceDir}/build/ailleurs/${presetName}" |
			.cacheVariables |= map_values(if . == "ON" then "OFF" else "ON" end)
		elif .name == "default" then
			.generator = $commun.generator | .binaryDir = $commun.binaryDir |
			.cacheVariables = $commun.cacheVariables + .cacheVariables |
			.cacheVariables.CMAKE_CXX_COMPILER_LAUNCHER = "false"
		else . end) |
	.configurePresets += [{name: "casse", inherits: "default", cacheVariables:
		{CMAKE_PROJECT_INCLUDE: "${sourceDir}/absent.cmake"}}]' \
	CMakePresets.json >"$piege/CMakePresets.json"
if presetsTenus "$piege" 2>"$piege.log"; then
	echo "the check of the presets passed $piege, whose presets but default have none of commun's settings, whose default builds nothing and whose casse does not configure" >&2
	exit 1
fi
# The presets that the trap expects, read from the file itself, rather than
# as the check lists them.
liste=$(jq -r '.configurePresets[] | select(.hidden != true) | .name' CMakePresets.json)
{
	printf '%s\n' 'default #warning' 'casse configure'
	while read -r preset; do
		if [ "$preset" != default ]; then
			promisA "$preset" | sed "s/=.*//; s/^/$preset /"
		fi
	done <<<"$liste"
} | sort >"$piege.attendus"
nommes=$(sed -n 's/^the preset \([^:]*\): \([^:]*\): .*/\1 \2/p' "$piege.log" | sort)
if ! diff "$piege.attendus" - <<<"$nommes"; then
	cat "$piege.log" >&2
	echo "the check of the presets, on $piege, whose presets but default have none of commun's settings, whose default builds nothing and whose casse does not configure, did not name each of the promises broken there (<), or named others (>)" >&2
	exit 1
fi

# The flags that FAMILY's macros promise, on one line.
promessesDe() {
	sed -n 's/^%basetritrois_promesses[[:space:]]\{1,\}//p' "cmake/rpm/$1.macros"
}
# The RPM families' presets build with the families' flags: Base's command
# lines in FOLDER hold the lines of cmake/rpm/FAMILY.macros that
# cmake/famille-rpm.cmake reads, and each flag that the family's macros
# promise (%basetritrois_promesses). Usage: construitAvecLaFamille FOLDER
# FAMILY
construitAvecLaFamille() {
	local commandes promesses macro drapeaux
	commandes=$(ninja -C "$1" -t commands Base)
	read -ra promesses <<<"$(promessesDe "$2")"
	drapeauxDeBase "$1 (cmake/rpm/$2.macros promises it)" "${promesses[@]}" \
		<<<"$commandes" || return 1
	for macro in "__optflags_$(uname -m)" build_ldflags; do
		drapeaux=$(sed -n "s/^%${macro}[[:space:]]\{1,\}//p" "cmake/rpm/$2.macros")
		if [ -z "$drapeaux" ]; then
			echo "cmake/rpm/$2.macros has no %$macro" >&2
			return 1
		fi
		read -ra drapeaux <<<"$drapeaux"
		drapeauxDeBase "$1 (in $2's %$macro)" "${drapeaux[@]}" <<<"$commandes" || return 1
	done
}
for famille in "fedora Fedora" "opensuse openSUSE"; do
	read -r famille nom <<<"$famille"
	# The flags that HACKING promises of the family, as its macros state
	# them.
	read -ra promesses <<<"$(promessesDe "$famille")"
	if ((${#promesses[@]} == 0)); then
		echo "cmake/rpm/$famille.macros promises no flag (%basetritrois_promesses)" >&2
		exit 1
	fi
	ditPartout "for $nom, $(enumerationCitee "${promesses[@]}")" HACKING.md
	construitAvecLaFamille "build/$famille" "$famille"
	# The trap: the default build, which has none of the family's flags.
	if construitAvecLaFamille build/default "$famille" 2>/dev/null; then
		echo "the check of $famille's flags passed build/default, which has none of them" >&2
		exit 1
	fi
done
# An option misspelled in a preset leaves its build uninstrumented, with a
# warning alone: the sanitizers' runtimes must be linked in.
instrumente() {
	local programme=$1 symbole symboles
	shift
	symboles=$(nm "$programme")
	for symbole in "$@"; do
		if ! grep -q "$symbole" <<<"$symboles"; then
			echo "$programme is not instrumented: no symbol $symbole" >&2
			return 1
		fi
	done
}
for programme in Base TriTrois tests/essais; do
	instrumente "build/sanitize/$programme" ' __asan_init$' ' __ubsan_handle_'
done
for programme in Base TriTrois; do
	instrumente "build/clang/$programme" ' __msan_init$'
done
