#!/bin/bash
# The RPM package, built by rpmbuild -ta from the source release, as Fedora
# and openSUSE build from a release, the suite run by its %check, proven as
# users get it:
#   - rpmlint --strict, with the project's settings, finds nothing in the
#     binary and source packages and the spec;
#   - it holds what paquet/contenu lists, with those modes, flags and
#     languages, and requires the C library alone, and what rpm itself
#     needs;
#   - built alone (rpmbuild -tb) twice, the second from another folder,
#     under umask 077 and a clock years ahead: the same bytes. (Built with
#     its source package, each binary package carries the digest of that
#     package's header, where rpm 4.18 keeps the tarball's and its build
#     folder's paths, and the spec with the mode that the umask gave it.)
#   - installed by rpm into a scratch root, where the programs run, the
#     whole suite passes on them and man finds both languages' pages, then
#     erased, leaving none of its files or folders.
source "$(dirname "$0")/commun.sh"
installerPourConstruire
installer git rpm rpmlint debugedit elfutils file man-db faketime
dossier=$PWD/build/rpm
rm -rf --one-file-system "$dossier"
mkdir -p "$dossier"
archive=$(publierSource "$dossier")
release=${archive%.tar.gz}
# rpm splits paths that hold a blank: it works in a folder of its own under
# /tmp, and the results come back here.
atelier=$(mktemp -d)
trap 'rm -rf --one-file-system "$atelier"' EXIT
cp "$archive" "$atelier/"
tarball=$atelier/$(basename "$archive")

# What Fedora's and openSUSE's rpm configuration gives every build, and
# Debian's rpm lacks: debuginfo packages, which strip the programs, the
# licence in /usr/share/licenses/NAME, and a packager, here the one who signs the spec's last changelog entry. Before
# 4.20, rpm makes debuginfo packages only where the configuration hijacks
# %install, as theirs did; rpm 4.20 makes them itself, and the hijack breaks
# its build script. Debian's brp-compress needs bash, not the dash that runs
# it. The build dependencies are Debian's packages, which rpm does not know
# of.
cat >"$atelier/hote.macros" <<'FIN'
%_enable_debug_packages 1
%_docdir_fmt %{NAME}
FIN
# What the byte comparisons below need, and a distribution's build
# configuration gives or not: the date of the last changelog entry on
# every file and as the build time, and no host name.
cat >>"$atelier/hote.macros" <<'FIN'
%source_date_epoch_from_changelog 1
%use_source_date_epoch_as_buildtime 1
%clamp_mtime_to_source_date_epoch 1
%_buildhost reproducible
FIN
versionDeRpm=$(rpm --version | awk '{ print $NF }')
if dpkg --compare-versions "$versionDeRpm" lt 4.19.90; then
	cat >>"$atelier/hote.macros" <<'FIN'
%install %{?_enable_debug_packages:%{?buildsubdir:%{debug_package}}}\
%%install\
%{nil}
FIN
fi
paqueteur=$(sed -n '/^%changelog/{n;s/^\* [A-Z][a-z]* [A-Z][a-z]* [0-9]* [0-9]* \(.*\) - .*/\1/p;q}' \
	"$release/paquet/base-tritrois.spec")
apres=$(rpm --eval '%__os_install_post' | awk 'NF { sub(/^ +/, "")
	sub(/^\/[^ ]*\/brp-compress/, "/bin/bash &"); printf "%s%s", sep, $0; sep = "; " }')
construire() { # WHAT(-ta, -tb) TARBALL FOLDER LOG [COMMAND-PREFIX...]
	construireAvecLaSuite "$4" "${3%/*}" "${@:5}" rpmbuild "$1" --nodeps \
		--load "$atelier/hote.macros" --define "_topdir $3" \
		--define "packager $paqueteur" --define "__os_install_post $apres" "$2"
}
construire -ta "$tarball" "$atelier/rpmbuild" "$dossier/rpmbuild.log"
version=$(rpmspec -q --qf '%{VERSION}-%{RELEASE}\n' --srpm \
	"$release/paquet/base-tritrois.spec")
nom=base-tritrois-$version.$(rpm --eval '%{_arch}').rpm
rpm=$dossier/$nom
cp "$atelier/rpmbuild/RPMS/$(rpm --eval '%{_arch}')/$nom" "$rpm"

sources=("$atelier"/rpmbuild/SRPMS/base-tritrois-"$version".src.rpm)
rpmlint --strict --config paquet/rpmlint.toml "$rpm" "${sources[0]}" \
	"$release/paquet/base-tritrois.spec"

rpm -qp --qf '[%{FILEMODES:perms}|%{FILEFLAGS:fflags}|%{FILELANGS}|%{FILENAMES}\n]' "$rpm" |
	sed 's#^\([^|]*|a||/usr/lib/\.build-id/\)[0-9a-f][0-9a-f]$#\1XX#
		s#^\([^|]*|a||/usr/lib/\.build-id/\)[0-9a-f][0-9a-f]/[0-9a-f]*$#\1XX/ID#' \
	>"$dossier/contenu"
verifierContenu rpm "$dossier/contenu"
rpm -qp --requires "$rpm" >"$dossier/requis"
if grep -v -E '^(libc\.so\.6\(|rpmlib\(|rtld\(GNU_HASH\))' "$dossier/requis"; then
	echo "the RPM requires more than the C library" >&2
	exit 1
fi
grep -q '^libc\.so\.6()' "$dossier/requis"

construire -tb "$tarball" "$atelier/seul" "$dossier/seul.log"
mkdir -p "$atelier/ailleurs"
cp "$archive" "$atelier/ailleurs/"
(
	umask 077
	construire -tb "$atelier/ailleurs/$(basename "$archive")" \
		"$atelier/ailleurs/rpmbuild" "$dossier/ailleurs.log" \
		faketime '2031-05-05 10:00:00'
)
cmp "$atelier/seul/RPMS/$(rpm --eval '%{_arch}')/$nom" \
	"$atelier/ailleurs/rpmbuild/RPMS/$(rpm --eval '%{_arch}')/$nom"

racine=$atelier/racine
dansLaRacine=(rpm --root "$racine" --dbpath /var/lib/rpm)
mkdir -p "$racine"
"${dansLaRacine[@]}" --initdb
# The scratch root holds the package alone: its programs run with this
# machine's C library, which rpm does not know of there.
"${dansLaRacine[@]}" --nodeps -i "$rpm"
verifierInstalle "$racine"
suiteSur "$dossier/essais" "$racine/usr/bin"
"${dansLaRacine[@]}" -e base-tritrois
verifierRetire "$racine" rpm
