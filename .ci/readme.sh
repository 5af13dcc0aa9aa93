#!/bin/bash
# The README's commands, each block as written, in a clone of the last
# commit and a home of the step's own: the build, as root without its sudo
# as the README says, runs Base with no CMake warning (an option that
# configure does not know of is one); the install puts the programs on the
# home's ~/.local/bin, where man then finds both languages' pages of both;
# the removal leaves no file and no folder of the install's, and keeps what
# the home held before. The test command is the one that the
# workflows step runs through sudo as a user, and holds to its promise:
# this step does not run it again. Needs root, for the build's apt-get.
source "$(dirname "$0")/commun.sh"
exigerRoot "the README's build, which installs with apt-get"
installer git man-db
dossier=$(dossierNeuf readme)
git clone -q . "$dossier/clone"
maison=$dossier/maison
# A home as a user's is, never empty, with a folder of its own in
# ~/.local/share.
mkdir -p "$maison/.local/share/autre"
touch "$maison/.profile" "$maison/.local/share/autre/fichier"
avantLInstallation=$(cd "$maison" && find . | sort)

# The README's blocks of commands, one a line: its ``` blocks but the
# sessions, whose first line is "$ command".
texte=$(awk '
	/^```$/ {
		if (dans && !session) print bloc
		dans = !dans; lignes = 0
		next
	}
	dans && ++lignes == 1 { session = /^\$ /; bloc = $0; next }
	dans && !session {
		printf "README.md:%d: a block of commands of more than one line\n", NR > "/dev/stderr"
		exit 1
	}' README.md)
mapfile -t blocs <<<"$texte"
# Runs the block that holds TEXT, in the step's clone, whose home is the
# step's, its output in build/readme/NAME.log. Usage: lancerLeBloc NAME TEXT
lancerLeBloc() {
	local bloc commande=
	for bloc in "${blocs[@]}"; do
		if [[ $bloc == *"$2"* ]]; then
			commande=$bloc
		fi
	done
	if [ -z "$commande" ]; then
		echo "the README has no block of commands with $2" >&2
		return 1
	fi
	# As root, the README leaves sudo out.
	commande=${commande//sudo /}
	journaliser "$dossier/$1.log" "the README's command failed: $commande" \
		env -C "$dossier/clone" HOME="$maison" bash -c "$commande" </dev/null
}

lancerLeBloc construction 'cmake --build build/programmes'
if [ "$(tail -c 13 "$dossier/construction.log")" != "Saisir nom : " ]; then
	tail -n 5 "$dossier/construction.log" >&2
	echo "the README's build did not end with Base's prompt (see $dossier/construction.log)" >&2
	exit 1
fi
if grep -n 'CMake Warning' "$dossier/construction.log"; then
	echo "CMake warns at the README's build (see $dossier/construction.log)" >&2
	exit 1
fi
# Fails, saying why, unless the test command COMMAND names steps of .ci/run
# and is the workflows step's. Usage: commandeDEssai COMMAND
etapes=$(bash .ci/run --etapes)
commandeDEssai() {
	local mots etape
	read -ra mots <<<"${1##*.ci/run}"
	for etape in "${mots[@]}"; do
		if ! grep -qxF -- "$etape" <<<"$etapes"; then
			echo "the README's test command names no step of .ci/run: $etape" >&2
			return 1
		fi
	done
	if [ "$1" != "sudo .ci/run workflows" ]; then
		echo "the README's test command is $1, not sudo .ci/run workflows, which the workflows step runs as a user" >&2
		return 1
	fi
}
essai=
for bloc in "${blocs[@]}"; do
	if [[ $bloc == *.ci/run* ]]; then
		commandeDEssai "$bloc"
		essai=$bloc
	fi
done
if [ -z "$essai" ]; then
	echo "the README has no test command, a block of commands with .ci/run" >&2
	exit 1
fi
# The traps: a step that .ci/run does not have, one more than the workflows
# step runs, and the command without its sudo.
for piege in "sudo .ci/run flux" "sudo .ci/run workflows simple" ".ci/run workflows"; do
	if commandeDEssai "$piege" 2>/dev/null; then
		echo "the check of the README's test command passed $piege" >&2
		exit 1
	fi
done

lancerLeBloc installation 'cmake --install'
for programme in Base TriTrois; do
	trouve=$(HOME=$maison PATH="$maison/.local/bin:$PATH" bash -c "command -v $programme" ||
		true)
	if [ "$trouve" != "$maison/.local/bin/$programme" ]; then
		echo "installed as the README says, $programme is ${trouve:-not} on PATH, not in ~/.local/bin" >&2
		exit 1
	fi
	for langue in en fr; do
		page=$maison/.local/share/man/man1/$programme.1
		[ "$langue" = en ] || page=$maison/.local/share/man/$langue/man1/$programme.1
		trouve=$(env -u MANPATH PATH="$maison/.local/bin:/usr/bin:/bin" \
			man -L "$langue" -w "$programme" || true)
		if [ "$trouve" != "$page" ]; then
			echo "installed as the README says, man -L $langue finds ${trouve:-no page} for $programme, not $page" >&2
			exit 1
		fi
	done
done
# Fails unless the home is as it was before the install.
commeAvant() {
	local apresLeRetrait
	apresLeRetrait=$(cd "$maison" && find . | sort)
	if [ "$apresLeRetrait" != "$avantLInstallation" ]; then
		diff <(echo "$avantLInstallation") <(echo "$apresLeRetrait") >&2 || true
		echo "the README's removal leaves the home otherwise than it was before the install (< before, > after)" >&2
		return 1
	fi
}
lancerLeBloc retrait 'rm -f'
commeAvant
# The trap: the files removed, and not the folders.
lancerLeBloc installation 'cmake --install'
env -C "$dossier/clone" xargs -d '\n' rm -f -- <"$dossier/clone/build/programmes/install_manifest.txt"
if commeAvant 2>/dev/null; then
	echo "the check of the README's removal passed a removal that leaves the install's folders" >&2
	exit 1
fi
