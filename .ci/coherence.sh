#!/bin/bash
# The facts that several files state, each compared across them before
# anything is built: the programs' version, project()'s, is the one that
# debian/changelog, the spec and the PKGBUILD give; the release's date,
# which the pages give, is their changelogs' last; debian/copyright states
# LICENSE, whose licence the spec, the PKGBUILD and the README name; the
# three families ask for the dependencies that paquet/dependances maps for
# each; and paquet/contenu gives each file its mode.
source "$(dirname "$0")/commun.sh"
installer cmake g++ make dpkg-dev rpm
commeLAppelant "$0"
# Compares the facts of the project in FOLDER, writing under WORK; fails,
# saying which, on the first that differs; it moves to FOLDER, and is run
# in a subshell. Usage: (coherent FOLDER WORK)
coherent() {
	ici=$2
	mkdir -p "$ici"
	cd "$1"
	# configure alone gives the version and makes the pages, with their date.
	construction=$ici/construction
	cmake -S . -B "$construction" -DBUILD_TESTING=OFF >"$ici/configure.log"

	# One licence: debian/copyright's text is LICENSE's, and the spec, the
	# PKGBUILD and the README name it as debian/copyright does.
	licence=$(sed -n 's/^License: //p' debian/copyright)
	tail -n +3 LICENSE >"$ici/licence"
	if ! sed -n "/^License: $licence\$/,\$p" debian/copyright |
		sed '1d; s/^ //; s/^\.$//' | diff "$ici/licence" -; then
		echo "debian/copyright's licence is not LICENSE's text (<)" >&2
		exit 1
	fi
	if [ "$(sed -n '1s/^Copyright (c) //p' LICENSE)" != \
		"$(sed -n 's/^Copyright: //p' debian/copyright)" ]; then
		echo "debian/copyright's Copyright line is not LICENSE's" >&2
		exit 1
	fi
	# shellcheck source=/dev/null disable=SC2154 # the PKGBUILD sets it
	for famille in "paquet/base-tritrois.spec $(sed -n 's/^License: *//p' paquet/base-tritrois.spec)" \
		"paquet/PKGBUILD $(source paquet/PKGBUILD && echo "${license[*]}")" \
		"README.md $(sed -n '/^## License$/,/^## /s/^\([^ ]*\), see `LICENSE`\.$/\1/p' README.md)"; do
		if [ "${famille#* }" != "$licence" ]; then
			echo "${famille%% *} names the licence ${famille#* }, debian/copyright $licence" >&2
			exit 1
		fi
	done

	# The packages' files as paquet/contenu expects them: the programs alone are
	# executable, every other file is read-only but by its owner.
	if awk -F'[| ]' '/^[-]/ {
			attendu = $NF ~ /^\/usr\/bin\// ? "-rwxr-xr-x" : "-rw-r--r--"
			if ($1 != attendu) print FILENAME ":" NR ": " $0 " (expected " attendu ")"
		}' paquet/contenu | grep .; then
		echo "paquet/contenu gives files other modes than 0755 for a program and 0644 for the rest" >&2
		exit 1
	fi

	# The three families ask for the same build and test dependencies, each by
	# its own name, as paquet/dependances maps them; the spec's as rpm reads
	# them, which rpmbuild --nodeps never does.
	dependancesAttendues() { # column of paquet/dependances: 3 deb, 4 rpm, 5 arch
		awk -v c="$1" '!/^#/ && NF && $c != "-" && $c != "!" { print $c, $2 }' \
			paquet/dependances | sort
	}
	awk '/^[A-Za-z-]+:/ { champ = /^Build-Depends(-Arch|-Indep)?:/ } champ' \
		debian/control | sed 's/^Build-Depends[A-Za-z-]*://' | tr ',' '\n' |
		sed -n 's/^[[:space:]]*\([a-z0-9][a-z0-9.+-]*\).*/\1 &/p' |
		awk '{ print $1, (/<!nocheck>/ ? "verifier" : "construire") }' |
		sort >"$ici/deb.dependances"
	# The spec as each family's rpm reads it, where a conditional could ask for
	# more.
	rpmspec -q --buildrequires paquet/base-tritrois.spec | sort -u >"$ici/rpm.dependances"
	rpmspec -q --buildrequires --define 'fedora 41' paquet/base-tritrois.spec |
		sort -u >"$ici/rpm-fedora.dependances"
	rpmspec -q --buildrequires --define 'suse_version 1699' \
		paquet/base-tritrois.spec | sort -u >"$ici/rpm-opensuse.dependances"
	# shellcheck source=/dev/null disable=SC2154 # the PKGBUILD sets them
	(
		source paquet/PKGBUILD
		printf '%s construire\n' "${makedepends[@]}"
		printf '%s verifier\n' "${checkdepends[@]}"
	) | sort >"$ici/arch.dependances"
	for famille in "deb 3 debian/control" "rpm 4 paquet/base-tritrois.spec" \
		"rpm-fedora 4 paquet/base-tritrois.spec, as Fedora reads it," \
		"rpm-opensuse 4 paquet/base-tritrois.spec, as openSUSE reads it," \
		"arch 5 paquet/PKGBUILD"; do
		read -r nom colonne fichier <<<"$famille"
		attendues=$(dependancesAttendues "$colonne")
		if [ "$colonne" = 4 ]; then
			attendues=$(awk '{ print $1 }' <<<"$attendues" | sort -u)
		fi
		if ! diff <(echo "$attendues") "$ici/$nom.dependances"; then
			echo "$fichier asks for the dependencies above (>), paquet/dependances for those (<)" >&2
			exit 1
		fi
	done

	# One version everywhere.
	version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construction/CMakeCache.txt")
	for famille in "debian/changelog $(dpkg-parsechangelog -S Version | sed 's/-[^-]*$//')" \
		"paquet/base-tritrois.spec $(sed -n 's/^Version: *//p' paquet/base-tritrois.spec)" \
		"paquet/PKGBUILD $(sed -n 's/^pkgver=//p' paquet/PKGBUILD)"; do
		if [ "${famille#* }" != "$version" ]; then
			echo "${famille% *} gives version ${famille#* }, project() $version" >&2
			exit 1
		fi
	done

	# One date everywhere: the release's, which the pages give, and the last
	# entry's of each changelog.
	datePage() {
		sed -n 's/^\.TH [A-Z]* 1 \([0-9-]*\) .*/\1/p' "$1"
	}
	pages=$construction/man
	date=$(datePage "$pages/man1/Base.1")
	derniere=$(rpmspec -q --srpm --qf '%{CHANGELOGTIME}' paquet/base-tritrois.spec)
	for famille in "debian/changelog $(date -u -d "$(dpkg-parsechangelog -S Date)" +%F)" \
		"paquet/base-tritrois.spec $(date -u -d "@$derniere" +%F)" \
		"the French Base page $(datePage "$pages/fr/man1/Base.1")" \
		"the TriTrois page $(datePage "$pages/man1/TriTrois.1")" \
		"the French TriTrois page $(datePage "$pages/fr/man1/TriTrois.1")"; do
		if [ "${famille##* }" != "$date" ]; then
			echo "${famille% *} gives the date ${famille##* }, the Base page $date" >&2
			exit 1
		fi
	done
}

dossier=$(dossierNeuf coherence)
(coherent . "$dossier/projet")
# The traps: copies, each with one fact changed in one file, which must
# fail, naming that file.
pieges=(
	"paquet/PKGBUILD|s/^pkgver=.*/pkgver=0.0.1/"
	"debian/changelog|1s/(1[.]0[.]0-1)/(0.0.1-1)/"
	"paquet/base-tritrois.spec|s/^[*] Tue Dec 22 2026/* Wed Dec 23 2026/"
	"debian/changelog|0,/^ -- /s/  [A-Z][a-z]*, [0-9]* [A-Z][a-z]* [0-9]*/  Wed, 23 Dec 2026/"
	"debian/copyright|s/^ Permission to use, copy/ Permission to copy/"
	"LICENSE|1s/[0-9]\{4\}/1999/"
	"paquet/base-tritrois.spec|s/^License: .*/License: MIT/"
	"README.md|/^## License$/,/^## /s/^[^ ]*, see/MIT, see/"
	"paquet/dependances|s/^\(googletest .*\) gtest$/\1 googletest/"
	"paquet/contenu|0,/^-rw-r--r-- /s/^-rw-r--r-- /-rwxr-xr-x /"
)
for i in "${!pieges[@]}"; do
	fichier=${pieges[i]%%|*}
	piege=$dossier/piege-$i
	copierSources "$piege/projet"
	sed -i "${pieges[i]#*|}" "$piege/projet/$fichier"
	if cmp -s "$fichier" "$piege/projet/$fichier"; then
		echo "the trap ${pieges[i]} changes nothing in $fichier" >&2
		exit 1
	fi
	if (coherent "$piege/projet" "$piege") >"$piege.log" 2>&1 ||
		! grep -qF "$fichier" "$piege.log"; then
		cat "$piege.log" >&2
		echo "the check passed $fichier changed by ${pieges[i]#*|}, or did not name it" >&2
		exit 1
	fi
done
