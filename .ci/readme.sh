#!/bin/bash
# The README's commands, each block as written, in a clone of the last
# commit and a home of the step's own: the build, as root without its sudo
# as the README says, runs Base with no CMake warning (an option that
# configure does not know of is one); the install puts the programs on the
# home's ~/.local/bin, where man then finds both languages' pages of both;
# the removal leaves no file. The test command names steps of .ci/run, and
# run through sudo by a user, leaves the clone to that user, whose own next
# build passes. Needs root, for the build's apt-get.
source "$(dirname "$0")/commun.sh"
exigerRoot "the README's build, which installs with apt-get"
installer git man-db
dossier=$(dossierNeuf readme)
git clone -q . "$dossier/clone"
maison=$dossier/maison
mkdir "$maison"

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
# Runs the block that holds TEXT, in the clone at FOLDER or the step's own,
# whose home is the step's, its output in build/readme/NAME.log. Usage:
# lancerLeBloc NAME TEXT [FOLDER]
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
		env -C "${3:-$dossier/clone}" HOME="$maison" bash -c "$commande" </dev/null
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
etapes=$(bash .ci/run --etapes)
for bloc in "${blocs[@]}"; do
	if [[ $bloc == *.ci/run* ]]; then
		read -ra mots <<<"${bloc##*.ci/run}"
		for etape in "${mots[@]}"; do
			if ! grep -qxF -- "$etape" <<<"$etapes"; then
				echo "the README's test command names no step of .ci/run: $etape" >&2
				exit 1
			fi
		done
	fi
done

# The test command, run through sudo by a user in a clone of their own,
# leaves every file of the clone theirs, and their own next build passes.
# nobody stands for the user, in a folder that nobody reaches (a clone in
# root's home is not one), and the environment for sudo's.
atelier=$(mktemp -d)
trap 'rm -rf --one-file-system "$atelier"' EXIT
chmod 755 "$atelier"
git clone -q . "$atelier/clone"
chown -R nobody: "$atelier/clone"
SUDO_USER=nobody SUDO_UID=$(id -u nobody) SUDO_GID=$(id -g nobody) \
	lancerLeBloc essais '.ci/run' "$atelier/clone"
if find "$atelier/clone" ! -user nobody | grep .; then
	echo "the README's test command, run through sudo, leaves the files above to another user than the clone's (see $dossier/essais.log)" >&2
	exit 1
fi
journaliser "$dossier/essais-utilisateur.log" \
	"after the README's test command through sudo, the user's own build failed" \
	runuser -u nobody -- env -C "$atelier/clone" cmake --workflow --preset default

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
lancerLeBloc retrait 'rm -f'
if find "$maison" -type f | grep .; then
	echo "the README's removal leaves the files above" >&2
	exit 1
fi
