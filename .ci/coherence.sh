#!/bin/bash
# The facts that several files state, each compared across them before
# anything is built: the programs' version, project()'s, is the one that
# debian/changelog, the RPM spec and the PKGBUILD give; the release's date,
# BASETRITROIS_DATE's, is the one that the pages and the changelogs' last
# entries give; debian/copyright states LICENSE, whose licence the RPM spec,
# the PKGBUILD and the README name; the three families ask for the
# dependencies that paquet/dependances maps for each; and paquet/contenu
# gives each file its mode. A copy of the project changed in any one place
# that the step compares must fail it, naming that place; a copy whose
# fact changed alike everywhere, as a release changes it, must pass.
source "$(dirname "$0")/commun.sh"
installer cmake g++ make dpkg-dev rpm
commeLAppelant "$0"

# The facts that one line of each of several files states, one row a line:
# "FACT|LABEL|FORM|PLACE|READING". LABEL names the line in messages, and
# starts with its file. READING, run in the project's folder once
# configured, prints the value compared: each row's must be the fact's
# first row's. PLACE is a sed address and the pattern of a substitution
# that matches the whole line, the value as the file writes it in \2,
# between \1 and \3, in date's FORM for a date: each row's trap writes
# there another value than the project's (autre).
faits=(
	"version|CMakeLists.txt's project()||s/^\(project([^ ]* VERSION \)\([^ ]*\)\(.*\)$|sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' \"\$construction/CMakeCache.txt\""
	"version|debian/changelog||1s/^\([^ ]* (\)\([^)]*\)\(-[^-)]*).*\)$|dpkg-parsechangelog -S Version | sed 's/-[^-]*$//'"
	"version|paquet/base-tritrois.spec's Version:||s/^\(Version: *\)\(.*\)\(\)$|sed -n 's/^Version: *//p' paquet/base-tritrois.spec"
	"version|paquet/base-tritrois.spec's %changelog||0,/^[*] /s/^\([*] .* - \)\([^ ]*\)\(-[^-]*\)$|rpmspec -q --srpm --qf '%{CHANGELOGNAME}' paquet/base-tritrois.spec | sed 's/.* - \(.*\)-[^-]*$/\1/'"
	"version|paquet/PKGBUILD||s/^\(pkgver=\)\(.*\)\(\)$|sed -n 's/^pkgver=//p' paquet/PKGBUILD"
	"date|CMakeLists.txt's BASETRITROIS_DATE|%F|s/^\(set(BASETRITROIS_DATE \)\([^)]*\)\().*\)$|sed -n 's/^set(BASETRITROIS_DATE \([^)]*\))$/\1/p' CMakeLists.txt"
	"date|annuaire/Base.1.in's page|%F|s/^\(\.TH [A-Z]* 1 \)\([^ ]*\)\( .*\)$|datePage \"\$construction/man/man1/Base.1\""
	"date|annuaire/Base.fr.1.in's page|%F|s/^\(\.TH [A-Z]* 1 \)\([^ ]*\)\( .*\)$|datePage \"\$construction/man/fr/man1/Base.1\""
	"date|tri/TriTrois.1.in's page|%F|s/^\(\.TH [A-Z]* 1 \)\([^ ]*\)\( .*\)$|datePage \"\$construction/man/man1/TriTrois.1\""
	"date|tri/TriTrois.fr.1.in's page|%F|s/^\(\.TH [A-Z]* 1 \)\([^ ]*\)\( .*\)$|datePage \"\$construction/man/fr/man1/TriTrois.1\""
	"date|debian/changelog|%a, %d %b %Y|0,/^ -- /s/^\( -- .*  \)\([A-Z][a-z]*, [0-9]* [A-Z][a-z]* [0-9]*\)\( .*\)$|date -u -d \"\$(dpkg-parsechangelog -S Date)\" +%F"
	"date|paquet/base-tritrois.spec's %changelog|%a %b %d %Y|0,/^[*] /s/^\([*] \)\([A-Z][a-z]* [A-Z][a-z]* [0-9]* [0-9]*\)\( .*\)$|date -u -d \"@\$(rpmspec -q --srpm --qf '%{CHANGELOGTIME}' paquet/base-tritrois.spec)\" +%F"
	"licence|debian/copyright's License:||s/^\(License: \)\(.*\)\(\)$|sed -n 's/^License: //p' debian/copyright"
	"licence|paquet/base-tritrois.spec's License:||s/^\(License: *\)\(.*\)\(\)$|sed -n 's/^License: *//p' paquet/base-tritrois.spec"
	"licence|paquet/PKGBUILD||s/^\(license=('\)\([^']*\)\('.*\)$|(source paquet/PKGBUILD && echo \"\${license[*]}\")"
	"licence|README.md||/^## License$/,/^## /s/^\(\)\([^ ]*\)\(, see \`LICENSE\`\.\)$|sed -n '/^## License$/,/^## /s/^\([^ ]*\), see \`LICENSE\`\.$/\1/p' README.md"
	"copyright|LICENSE||1s/^\(Copyright (c) \)\(.*\)\(\)$|sed -n '1s/^Copyright (c) //p' LICENSE"
	"copyright|debian/copyright's Copyright:||s/^\(Copyright: \)\(.*\)\(\)$|sed -n 's/^Copyright: //p' debian/copyright"
)

# The date of a page's .TH. Usage: datePage PAGE
datePage() {
	sed -n 's/^\.TH [A-Z]* 1 \([0-9-]*\) .*/\1/p' "$1"
}

# Another value of FACT than VALUE, which its files could state: a
# version's last number plus one, a date's next day, a name lengthened.
# Usage: autre FACT VALUE
autre() {
	case $1 in
	version) awk -F . -v OFS=. '{ $NF = $NF + 1; print }' <<<"$2" ;;
	date) date -u -d "$2 + 1 day" +%F ;;
	*) echo "$2-autre" ;;
	esac
}

# Compares the facts of the project in FOLDER, writing under WORK, where
# the value of the Nth row of faits is in valeur-N; fails, saying which, on
# the first that differs; it moves to FOLDER, and is run in a subshell.
# Usage: (coherent FOLDER WORK)
coherent() {
	ici=$2
	mkdir -p "$ici"
	cd "$1"
	# configure alone gives the version and makes the pages, with their date.
	construction=$ici/construction
	cmake -S . -B "$construction" -DBUILD_TESTING=OFF >"$ici/configure.log"

	declare -A premiere valeurs
	for i in "${!faits[@]}"; do
		IFS='|' read -r fait etiquette _ _ lecture <<<"${faits[i]}"
		valeur=$(eval "$lecture")
		echo "$valeur" >"$ici/valeur-$i"
		valeurs[$etiquette]=$valeur
		reference=${premiere[$fait]:=$etiquette}
		if [ "$valeur" != "${valeurs[$reference]}" ]; then
			echo "the $fait differs: $etiquette gives $valeur, $reference gives ${valeurs[$reference]}" >&2
			exit 1
		fi
	done

	# debian/copyright's text of the licence that it names is LICENSE's.
	licence=${valeurs[${premiere[licence]}]}
	tail -n +3 LICENSE >"$ici/licence"
	if ! sed -n "/^License: $licence\$/,\$p" debian/copyright |
		sed '1d; s/^ //; s/^\.$//' | diff "$ici/licence" -; then
		echo "debian/copyright's licence is not LICENSE's text (<)" >&2
		exit 1
	fi

	# The packages' files as paquet/contenu expects them: the programs alone are
	# executable, every other file is read-only but by its owner.
	if awk -F'[| ]' '/^[-]/ {
			attendu = $NF ~ /^\/usr\/bin\// ? "-rwxr-xr-x" : "-rw-r--r--"
			if ($1 != attendu) print FILENAME ":" NR ": " $0 " (expected " attendu ")"
		}' paquet/contenu | grep .; then
		echo "paquet/contenu gives files other modes than 0755 for a program and 0644 for the rest" >&2
		exit 1
	fi

	# The three families ask for the same build and test dependencies, each
	# by its own name, as paquet/dependances maps them; the RPM spec's as rpm
	# reads them, which rpmbuild --nodeps never does.
	dependancesAttendues() { # column of paquet/dependances: 3 deb, 4 rpm, 5 arch
		awk -v c="$1" '!/^#/ && NF && $c != "-" && $c != "!" { print $c, $2 }' \
			paquet/dependances | sort
	}
	awk '/^[A-Za-z-]+:/ { champ = /^Build-Depends(-Arch|-Indep)?:/ } champ' \
		debian/control | sed 's/^Build-Depends[A-Za-z-]*://' | tr ',' '\n' |
		sed -n 's/^[[:space:]]*\([a-z0-9][a-z0-9.+-]*\).*/\1 &/p' |
		awk '{ print $1, (/<!nocheck>/ ? "verifier" : "construire") }' |
		sort >"$ici/deb.dependances"
	# The RPM spec as each family's rpm reads it, where a conditional could
	# ask for more.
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
}

# Changes FILE, in the project's copy in FOLDER, by the sed script EDIT;
# fails, saying so, when that changes nothing. Usage: changer FOLDER FILE EDIT
changer() {
	sed -i "$3" "$1/$2"
	if cmp -s "$2" "$1/$2"; then
		echo "the trap $3 changes nothing in $2" >&2
		return 1
	fi
}

# Writes, in the project's copy in FOLDER, another value than the project's
# where the Nth row of faits places it, and prints what the check says of
# that row then. Usage: dit=$(changerLaLigne FOLDER N)
changerLaLigne() {
	local fait etiquette forme lieu nouvelle ecrite
	IFS='|' read -r fait etiquette forme lieu _ <<<"${faits[$2]}"
	nouvelle=$(autre "$fait" "$(<"$dossier/projet/valeur-$2")")
	ecrite=$nouvelle
	if [ -n "$forme" ]; then
		ecrite=$(date -u -d "$nouvelle" +"$forme")
	fi
	changer "$1" "${etiquette%%"'s "*}" \
		"$lieu/\1$(sed 's/[\/&]/\\&/g' <<<"$ecrite")\3/"
	echo "$etiquette gives $nouvelle"
}

# Runs the check on the trap NAME, the project's copy in
# build/coherence/piege-NAME/projet, which must fail saying SAYING, or,
# without SAYING, pass. Usage: pieger NAME [SAYING]
pieger() {
	local piege=$dossier/piege-$1
	if (coherent "$piege/projet" "$piege") >"$piege.log" 2>&1; then
		if (($# == 2)); then
			echo "the check passed $piege/projet, which it must fail, saying \"$2\"" >&2
			return 1
		fi
	elif (($# == 1)); then
		cat "$piege.log" >&2
		echo "the check failed $piege/projet, whose fact is alike in every file" >&2
		return 1
	elif ! grep -qF "$2" "$piege.log"; then
		cat "$piege.log" >&2
		echo "the check failed $piege/projet without saying \"$2\"" >&2
		return 1
	fi
}

# HACKING's recipe of a new version, RECIPE, names each file where a row of
# a version or a date finds the value written by hand, as a release
# changes it; a page's date comes from configure. Usage: recetteComplete
# RECIPE
recetteComplete() {
	local i fait etiquette lieu fichier ecrite statut=0
	for i in "${!faits[@]}"; do
		IFS='|' read -r fait etiquette _ lieu _ <<<"${faits[i]}"
		case $fait in version | date) ;; *) continue ;; esac
		fichier=${etiquette%%"'s "*}
		ecrite=$(sed -n "$lieu/\2/p" "$fichier")
		if [[ -n $ecrite && $ecrite != *@* && $1 != *"\`$fichier\`"* ]]; then
			echo "HACKING's recipe of a new version does not name $fichier, where $etiquette states the $fait" >&2
			statut=1
		fi
	done
	return "$statut"
}

dossier=$(dossierNeuf coherence)
(coherent . "$dossier/projet")
recette=$(sed -n '/^- \*\*A new version\.\*\*/,/^- \*\*/p' HACKING.md)
recetteComplete "$recette"
# Its trap: the recipe without the PKGBUILD's path.
if recetteComplete "${recette//\`paquet\/PKGBUILD\`/the PKGBUILD}" 2>/dev/null; then
	echo "the check of the recipe of a new version passed a recipe that names no paquet/PKGBUILD" >&2
	exit 1
fi
# The traps: copies, each with one row of faits given another value, which
# must fail, naming that row; each fact given another value in all its
# rows alike, as a release does, which must pass; and these, of the facts
# of several lines, which must fail, naming the file.
for i in "${!faits[@]}"; do
	copierSources "$dossier/piege-$i/projet"
	dit=$(changerLaLigne "$dossier/piege-$i/projet" "$i")
	pieger "$i" "$dit"
done
for fait in $(cut -d '|' -f 1 <<<"$(printf '%s\n' "${faits[@]}")" | uniq); do
	copierSources "$dossier/piege-$fait/projet"
	for i in "${!faits[@]}"; do
		if [ "${faits[i]%%|*}" = "$fait" ]; then
			changerLaLigne "$dossier/piege-$fait/projet" "$i" >/dev/null
		fi
	done
	pieger "$fait"
done
pieges=(
	"debian/copyright|/^License: /{n; s/\$/ autre/}"
	"paquet/dependances|/^[^#]/s/\([^ ]\)\$/\1-autre/"
	"debian/control|s/^\(Build-Depends: *[^ ,]*\)/\1-autre/"
	"paquet/base-tritrois.spec|0,/^BuildRequires:/s/^BuildRequires:.*/&-autre/"
	"paquet/PKGBUILD|s/^\(makedepends=('[^']*\)/\1-autre/"
	"paquet/contenu|0,/^-rw-r--r-- /s/^-rw-r--r-- /-rwxr-xr-x /"
)
for i in "${!pieges[@]}"; do
	fichier=${pieges[i]%%|*}
	copierSources "$dossier/piege-autre-$i/projet"
	changer "$dossier/piege-autre-$i/projet" "$fichier" "${pieges[i]#*|}"
	pieger "autre-$i" "$fichier"
done
