#!/bin/bash
# The RPM package, built by rpmbuild -ta from the source release, as Fedora
# and openSUSE build from a release, the suite run by its %check, proven as
# users get it:
#   - the spec builds with Fedora's flags and CMake macros and with
#     openSUSE's (a stand-in of each family's configuration in cmake/rpm/),
#     LTO included, and gives each family's files in its layout: Fedora's
#     build ids' links in the package, openSUSE's in its debuginfo alone;
#   - no installed file holds the build root's path (Fedora's
#     check-buildroot), and no program an RPATH that Fedora's check-rpaths
#     refuses;
#   - its debugsource package holds the programs' sources, where each
#     family puts them;
#   - rpmlint --strict, with the project's settings, finds nothing in the
#     binary and source packages and the spec (not in the debuginfo and
#     debugsource packages, whose unstripped files and lack of
#     documentation it takes for faults);
#   - it holds what paquet/contenu lists, with those modes, flags and
#     languages, and requires the C library alone, and what rpm itself
#     needs;
#   - built alone (rpmbuild -tb) twice, with the settings that a byte
#     comparison needs, the second from another folder, under umask 077
#     and a clock years ahead: the same bytes in each of its packages,
#     debuginfo and debugsource included. (Built with
#     its source package, each binary package carries the digest of that
#     package's header, where rpm 4.18 keeps the tarball's and its build
#     folder's paths, and the spec with the mode that the umask gave it.)
#   - installed by rpm into a scratch root, where the programs run, the
#     whole suite passes on them and man finds both languages' pages, then
#     erased, leaving none of its files or folders;
#   - each build's %check ran every test that the suite declares here, and
#     the builds warned of nothing but what paquet/avertissements allows.
source "$(dirname "$0")/commun.sh"
source .ci/aides/paquets.sh
installerPourConstruire
installer git rpm rpmlint debugedit elfutils file man-db faketime
dossier=$(dossierNeuf rpm)
archive=$(publierSource "$dossier")
release=${archive%.tar.gz}
# rpm splits paths that hold a blank: it works in a folder of its own under
# /tmp, and the results come back here.
atelier=$(mktemp -d)
trap 'rm -rf --one-file-system "$atelier"' EXIT
cp "$archive" "$atelier/"
tarball=$atelier/$(basename "$archive")

# What Fedora's and openSUSE's rpm configuration gives every build, and
# Debian's rpm lacks: debuginfo packages, one for each binary package, and a
# debugsource package, the programs stripped; the licence in
# /usr/share/licenses/NAME; Fedora's check that no installed file holds the
# build root's path, and its check of the programs' RPATHs. Before 4.20,
# rpm makes debuginfo packages only where the configuration hijacks
# %install, as theirs did; rpm 4.20 makes them itself, and the hijack breaks
# its build script.
cat >"$atelier/hote.macros" <<'FIN'
%_enable_debug_packages 1
%_debugsource_packages 1
%_debuginfo_subpackages 1
%_docdir_fmt %{NAME}
%__arch_install_post /usr/lib/rpm/check-buildroot
FIN
versionDeRpm=$(rpm --version | awk '{ print $NF }')
if dpkg --compare-versions "$versionDeRpm" lt 4.19.90; then
	cat >>"$atelier/hote.macros" <<'FIN'
%install %{?_enable_debug_packages:%{?buildsubdir:%{debug_package}}}\
%%install\
%{nil}
FIN
fi
# What the byte comparisons below need, and a distribution's build
# configuration gives or not: the date of the last changelog entry on
# every file and as the build time, no host name, and in the debugging
# information the path of the programs' sources in the debugsource package
# instead of the build folder's, which also enters the build ids.
# (The header keeps %optflags, not the C++ compiler's flags.)
cat >"$atelier/reproductible.macros" <<'FIN'
%source_date_epoch_from_changelog 1
%use_source_date_epoch_as_buildtime 1
%_buildhost reproducible
%build_cxxflags %{optflags} -ffile-prefix-map=%{_builddir}/%{buildsubdir}=/usr/src/debug/%{name}-%{VERSION}-%{RELEASE}.%{_arch}
FIN
# rpm 4.20 names the files' dates' policy anew, and warns of the old name.
if dpkg --compare-versions "$versionDeRpm" lt 4.19.90; then
	echo '%clamp_mtime_to_source_date_epoch 1' >>"$atelier/reproductible.macros"
else
	echo '%build_mtime_policy clamp_to_source_date_epoch' >>"$atelier/reproductible.macros"
fi
cp cmake/rpm/*.macros "$atelier/"
# The packager is the one who signs the spec's last changelog entry.
paqueteur=$(rpmspec -q --srpm --qf '%{CHANGELOGNAME}' "$release/paquet/base-tritrois.spec")
paqueteur=${paqueteur% - *}
# Debian's brp-compress needs bash, not the dash that runs it. The build
# dependencies are Debian's packages, which rpm does not know of.
apres="$(rpm --eval '%__os_install_post' | awk 'NF { sub(/^ +/, "")
	sub(/^\/[^ ]*\/brp-compress/, "/bin/bash &"); printf "%s%s", sep, $0; sep = "; " }'); /usr/lib/rpm/check-rpaths"
# Builds with the settings above and those of each SETTINGS given, a file
# SETTINGS.macros of $atelier: the family's CMake macros, and for the byte
# comparisons, reproductible. Usage:
# rpmbuildAvec WHAT(-ta, -tb) "SETTINGS..." TARBALL FOLDER LOG [COMMAND-PREFIX...]
rpmbuildAvec() {
	local reglage macro reglages=(--load "$atelier/hote.macros")
	for reglage in $2; do
		reglages+=(--load "$atelier/$reglage.macros")
		for macro in $(rpm --load "$atelier/$reglage.macros" --eval '%{?basetritrois_indefinies}'); do
			reglages+=(--undefine "$macro")
		done
	done
	construireAvecLaSuite "$5" "${4%/*}" "${@:6}" rpmbuild "$1" --nodeps \
		"${reglages[@]}" --define "_topdir $4" --define "packager $paqueteur" \
		--define "__os_install_post $apres" "$3"
}
version=$(rpmspec -q --qf '%{VERSION}-%{RELEASE}\n' --srpm \
	"$release/paquet/base-tritrois.spec")
arch=$(rpm --eval '%{_arch}')
paquets() { # FOLDER: the binary packages that rpmbuild made in FOLDER
	local paquet
	for paquet in base-tritrois base-tritrois-debuginfo base-tritrois-debugsource; do
		echo "$1/RPMS/$arch/$paquet-$version.$arch.rpm"
	done
}
# The files of the package at PATH, as paquet/contenu lists them.
contenu() {
	rpm -qp --qf '[%{FILEMODES:perms}|%{FILEFLAGS:fflags}|%{FILELANGS}|%{FILENAMES}\n]' "$1" |
		sed 's#^\([^|]*|a||/usr/lib/\.build-id/\)[0-9a-f][0-9a-f]$#\1XX#
			s#^\([^|]*|a||/usr/lib/\.build-id/\)[0-9a-f][0-9a-f]/[0-9a-f]*$#\1XX/ID#'
}
# The debugsource package at PATH holds the programs' sources in the
# folder FOLDER of /usr/src/debug, where the debugging information of the
# debuginfo package names them. Usage: verifierSourcesDeDebogage PATH FOLDER
verifierSourcesDeDebogage() {
	local source fichiers
	fichiers=$(rpm -qpl "$1")
	for source in annuaire/Base.cpp tri/TriTrois.cpp commun/commande.cpp; do
		if ! grep -qxF "/usr/src/debug/$2/$source" <<<"$fichiers"; then
			echo "the debugsource package $1 lacks /usr/src/debug/$2/$source" >&2
			return 1
		fi
	done
}

# The family's flags reached the compiler and the linker: the build LOG
# compiles and links Base with each flag of %optflags and %build_ldflags as
# FAMILY's macros give them. Usage: drapeauxVus LOG FAMILY
drapeauxVus() {
	local drapeaux
	read -ra drapeaux <<<"$(rpm --load "$atelier/$2.macros" --eval '%{optflags} %{build_ldflags}')"
	drapeauxDeBase "$1 (in $2's flags)" "${drapeaux[@]}" < <(commandesDeBase "$1")
}

rpmbuildAvec -ta fedora "$tarball" "$atelier/rpmbuild" "$dossier/rpmbuild.log"
drapeauxVus "$dossier/rpmbuild.log" fedora
mapfile -t construits < <(paquets "$atelier/rpmbuild")
cp "${construits[@]}" "$atelier/rpmbuild/SRPMS/base-tritrois-$version.src.rpm" "$dossier/"
rpm=$dossier/base-tritrois-$version.$arch.rpm
rpmlint --strict --config paquet/rpmlint.toml "$rpm" \
	"$atelier/rpmbuild/SRPMS/base-tritrois-$version.src.rpm" \
	"$release/paquet/base-tritrois.spec"
verifierSourcesDeDebogage "${construits[2]}" "base-tritrois-$version.$arch"
contenu "$rpm" >"$dossier/contenu"
verifierContenu rpm "$dossier/contenu"
rpm -qp --requires "$rpm" >"$dossier/requis"
if grep -v -E '^(libc\.so\.6\(|rpmlib\(|rtld\(GNU_HASH\))' "$dossier/requis"; then
	echo "the RPM requires more than the C library" >&2
	exit 1
fi
if ! grep -q '^libc\.so\.6()' "$dossier/requis"; then
	echo "the RPM does not require the C library, libc.so.6" >&2
	exit 1
fi

rpmbuildAvec -tb opensuse "$tarball" "$atelier/suse" "$dossier/opensuse.log"
drapeauxVus "$dossier/opensuse.log" opensuse
# The trap: openSUSE's build has none of Fedora's flags.
if drapeauxVus "$dossier/opensuse.log" fedora 2>/dev/null; then
	echo "the check of Fedora's flags passed openSUSE's build (see $dossier/opensuse.log)" >&2
	exit 1
fi
mapfile -t construits < <(paquets "$atelier/suse")
verifierSourcesDeDebogage "${construits[2]}" "base-tritrois-${version%-*}"
contenu "${construits[0]}" >"$dossier/contenu-opensuse"
verifierContenu rpm-opensuse "$dossier/contenu-opensuse"

mkdir -p "$atelier/seul" "$atelier/ailleurs"
cp "$archive" "$atelier/ailleurs/"
rpmbuildAvec -tb "fedora reproductible" "$tarball" "$atelier/seul" "$dossier/seul.log"
(
	umask 077
	rpmbuildAvec -tb "fedora reproductible" "$atelier/ailleurs/$(basename "$archive")" \
		"$atelier/ailleurs/rpmbuild" "$dossier/ailleurs.log" \
		faketime '2031-05-05 10:00:00'
)
mapfile -t premiers < <(paquets "$atelier/seul")
mapfile -t seconds < <(paquets "$atelier/ailleurs/rpmbuild")
for i in "${!premiers[@]}"; do
	cmp "${premiers[i]}" "${seconds[i]}"
done

racine=$atelier/racine
dansLaRacine=(rpm --root "$racine" --dbpath /var/lib/rpm)
mkdir -p "$racine"
"${dansLaRacine[@]}" --initdb
# The scratch root holds the package alone: its programs run with this
# machine's C library, which rpm does not know of there.
"${dansLaRacine[@]}" --nodeps -i "$rpm"
verifierInstalle "$racine"
# With the pages' checks, which the package's %check runs, and to which
# its run is held below.
suiteSur "$dossier/essais" "$racine/usr/bin" -DBASETRITROIS_PAGE_CHECKS=ON
"${dansLaRacine[@]}" -e base-tritrois
verifierRetire "$racine" rpm

# Each build's %check ran every test that a build of the suite declares
# here, and the build warned of nothing but what paquet/avertissements
# allows.
for journal in rpmbuild opensuse seul ailleurs; do
	suiteEntiere "$dossier/$journal.log" "the RPM build's %check" "$dossier/essais/declares"
	avertissementsConnus "$dossier/$journal.log"
done
