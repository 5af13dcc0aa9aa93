#!/bin/bash
# The source release: the target dist refuses uncommitted changes, and its
# tarball holds the files that git tracks, none writable but by its owner;
# unpacked, configure says that dist is not there, and it builds and passes
# its tests with a plain configure. The programs' version, project()'s, is
# the one that debian/changelog, the spec and the PKGBUILD give; the
# release's date, which the pages give, is their changelogs' last; and
# debian/copyright states LICENSE, whose licence the spec, the PKGBUILD and
# the README name. Needs a git clone: dist archives the last commit.
source "$(dirname "$0")/commun.sh"
installerPourConstruire
installer git rpm
commeLAppelant "$0"
if [ ! -e .git ]; then
	echo "the source release is made from the last commit: run this step in a git clone" >&2
	exit 1
fi
dossier=$(dossierNeuf source)

git clone -q . "$dossier/clone"
echo >>"$dossier/clone/README.md"
cmake -S "$dossier/clone" -B "$dossier/clone/build" -DBUILD_TESTING=OFF
if cmake --build "$dossier/clone/build" --target dist >"$dossier/dist-modifie.log" 2>&1; then
	echo "dist archived a tree with uncommitted changes" >&2
	exit 1
fi
if ! grep -q 'not committed' "$dossier/dist-modifie.log"; then
	cat "$dossier/dist-modifie.log" >&2
	echo "dist refused uncommitted changes without saying that they are not committed" >&2
	exit 1
fi

archive=$(publierSource "$dossier")
release=${archive%.tar.gz}
tar -tvzf "$archive" >"$dossier/liste"
if awk '$1 ~ /^.....w/ || $1 ~ /^........w/' "$dossier/liste" | grep .; then
	echo "the source release holds files writable by others than their owner" >&2
	exit 1
fi
fichiersSuivis . | sort >"$dossier/suivis"
(
	cd "$release"
	find . -type f | sed 's|^\./||' | sort
) >"$dossier/archives"
if ! diff "$dossier/suivis" "$dossier/archives"; then
	echo "the source release does not hold the files that git tracks (<) but those above (>)" >&2
	exit 1
fi

# One licence: debian/copyright's text is LICENSE's, and the spec, the
# PKGBUILD and the README name it as debian/copyright does.
licence=$(sed -n 's/^License: //p' debian/copyright)
tail -n +3 LICENSE >"$dossier/licence"
if ! sed -n "/^License: $licence\$/,\$p" debian/copyright |
	sed '1d; s/^ //; s/^\.$//' | diff "$dossier/licence" -; then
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

cd "$release"
if ! cmake -S . -B build | tee configure.log; then
	echo "CMake could not configure the source release" >&2
	exit 1
fi
if ! grep -q 'the target dist, which archives the last commit, is left out' configure.log; then
	echo "configured from the source release, CMake did not say that the target dist is left out" >&2
	exit 1
fi
cmake --build build -j 4
lancerLaSuite build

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
	sort >deb.dependances
# The spec as each family's rpm reads it, where a conditional could ask for
# more.
rpmspec -q --buildrequires paquet/base-tritrois.spec | sort -u >rpm.dependances
rpmspec -q --buildrequires --define 'fedora 41' paquet/base-tritrois.spec |
	sort -u >rpm-fedora.dependances
rpmspec -q --buildrequires --define 'suse_version 1699' \
	paquet/base-tritrois.spec | sort -u >rpm-opensuse.dependances
# shellcheck source=/dev/null disable=SC2154 # the PKGBUILD sets them
(
	source paquet/PKGBUILD
	printf '%s construire\n' "${makedepends[@]}"
	printf '%s verifier\n' "${checkdepends[@]}"
) | sort >arch.dependances
for famille in "deb 3 debian/control" "rpm 4 paquet/base-tritrois.spec" \
	"rpm-fedora 4 paquet/base-tritrois.spec, as Fedora reads it," \
	"rpm-opensuse 4 paquet/base-tritrois.spec, as openSUSE reads it," \
	"arch 5 paquet/PKGBUILD"; do
	read -r nom colonne fichier <<<"$famille"
	attendues=$(dependancesAttendues "$colonne")
	if [ "$colonne" = 4 ]; then
		attendues=$(awk '{ print $1 }' <<<"$attendues" | sort -u)
	fi
	if ! diff <(echo "$attendues") "$nom.dependances"; then
		echo "$fichier asks for the dependencies above (>), paquet/dependances for those (<)" >&2
		exit 1
	fi
done

# One version everywhere.
version=$(build/Base --version | sed 's/^Base //')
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
date=$(datePage build/man/man1/Base.1)
derniere=$(sed -n '/^%changelog/{n;s/^\* [A-Z][a-z]* \([A-Z][a-z]* [0-9]* [0-9]*\) .*/\1/p;q}' \
	paquet/base-tritrois.spec)
for famille in "debian/changelog $(date -u -d "$(dpkg-parsechangelog -S Date)" +%F)" \
	"paquet/base-tritrois.spec $(date -u -d "$derniere" +%F)" \
	"the French Base page $(datePage build/man/fr/man1/Base.1)" \
	"the TriTrois page $(datePage build/man/man1/TriTrois.1)" \
	"the French TriTrois page $(datePage build/man/fr/man1/TriTrois.1)"; do
	if [ "${famille##* }" != "$date" ]; then
		echo "${famille% *} gives the date ${famille##* }, the Base page $date" >&2
		exit 1
	fi
done
