#!/bin/bash
# The Debian package, from the source package of the source release, as
# Debian's buildds and debci prove it, on Debian 11, 12 and 13, each in
# chroots made for the run and removed, every one of a release from the
# systems that mmdebstrap makes of it: its buildd system, and its minimal
# one, which piuparts takes too:
#   - each release's git, gzip and CMake make the source release with the
#     same bytes as this machine's;
#   - built by sbuild, as Debian's buildds build, in the release's buildd
#     system (mmdebstrap --variant=buildd) with the Build-Depends alone,
#     the suite run by dh_auto_test, and lintian -I -E --pedantic of that
#     release, run by sbuild in the chroot, has nothing to say of the
#     .changes, source and binary packages; no build warns of anything but
#     what paquet/avertissements allows, and blhc --all finds each of its
#     commands given the hardening flags;
#   - built again under the nocheck profile, from the Build-Depends that it
#     keeps, without the tests: the same bytes;
#   - on Debian 13, built again with Ubuntu's flags, which dpkg gives where
#     its origin is Ubuntu: Base's command lines show them, LTO among
#     them, and the suite passes whole;
#   - it holds what paquet/contenu lists, with those modes, and depends on
#     the C library's package alone, its programs' only library;
#   - its autopkgtest runs the whole suite on the programs that it
#     installed, and passes: every test that the package's build declares
#     on that release, as dh_auto_test runs each that its own declares;
#     Debian 12's package is tested on Debian 13 too, as an upgrade would
#     find it;
#   - piuparts installs and purges it.
# Here, reprotest finds no difference between two builds under every
# variation that it can apply: all but user_group, which needs a second
# user and a sudo set up for it. Each of those variations is proven on a
# trap, a package whose one file holds what that variation changes, whose
# builds reprotest must find different.
# Needs root, for the chroots, and gives root subordinate ids where it has
# none, for sbuild.
source "$(dirname "$0")/commun.sh"
source .ci/aides/paquets.sh
source .ci/aides/chroots.sh
exigerRoot "the Debian package's chroots"
installer dpkg-dev mmdebstrap sbuild uidmap reprotest disorderfs faketime piuparts \
	distro-info-data blhc
installerPourConstruire
dossier=$(dossierNeuf deb)
archive=$(publierSource "$dossier")
release=${archive%.tar.gz}
version=$(dpkg-parsechangelog -l "$release/debian/changelog" -S Version)
# The release is the upstream tarball, under Debian's name for it.
orig=$dossier/base-tritrois_${version%-*}.orig.tar.gz
cp "$archive" "$orig"
(cd "$dossier" && dpkg-source -b "$release") >"$dossier/source.log"
paquet=base-tritrois_${version}_$(dpkg --print-architecture).deb
publications=(bullseye bookworm trixie)
# The releases are stated here alone: the README and HACKING name them by
# their numbers, and the README's build the oldest as its first.
numeros=()
for publication in "${publications[@]}"; do
	numeros+=("$(awk -F, -v serie="$publication" '$3 == serie { print $1 }' \
		/usr/share/distro-info/debian.csv)")
done
ditPartout "Debian $(enumeration "${numeros[@]}")" README.md HACKING.md
ditPartout "from Debian ${numeros[0]} on" README.md

# Each release's minimal system, with apt's lists: mmdebstrap makes it once,
# every chroot of the release starts from it, and piuparts takes it as the
# system it installs the package on. And its buildd system, which sbuild
# builds in, as Debian's buildds do.
taches=()
for publication in "${publications[@]}"; do
	journaliser "$dossier/$publication.tar.log" \
		"mmdebstrap made no Debian $publication system" \
		mmdebstrapDebian "$publication" "$dossier/$publication.tar.gz" \
		--variant=minbase --skip=cleanup/apt/lists &
	taches+=($!)
	journaliser "$dossier/$publication-buildd.tar.log" \
		"mmdebstrap made no Debian $publication buildd system" \
		mmdebstrapDebian "$publication" "$dossier/$publication-buildd.tar" \
		--variant=buildd &
	taches+=($!)
done
# reprotest draws the varied build's time at random, now or months ahead,
# unless told: 600 days ahead, each run the same.
variations=(--vary=-user_group --vary=time.faketimes=+600days)
reprotester "$dossier/reprotest.log" "the package" pareils \
	--no-diffoscope "${variations[@]}" "$dossier/base-tritrois_$version.dsc" &
reprotest=$!
# What each variation changes in a build, as a shell command writes it:
# the time variation runs the build under faketime, whose FAKETIME tells
# it. The home variation's HOME is told apart from the build path, which
# HOME is without it. dpkg-buildpackage sets its own umask, which the umask
# variation cannot change; user_group is not applied.
declare -A commandesTemoins=(
	[environment]='echo "${REPROTEST_CAPTURE_ENVIRONMENT:-}"'
	[build_path]='pwd'
	[kernel]='uname -r'
	[aslr]='head -n 1 /proc/self/maps'
	[num_cpus]='nproc'
	[time]='echo "${FAKETIME:-}"'
	[fileordering]='ls -U ordre'
	[domain_host]='hostname; domainname'
	[home]='case $PWD in "$HOME"*) ;; *) echo "$HOME" ;; esac'
	[locales]='echo "${LC_ALL:-}:${LANG:-}"'
	[exec_path]='echo "$PATH"'
	[timezone]='echo "${TZ:-}"; date +%z'
)
sansPiege=(umask user_group)
# Every variation that reprotest names has its trap here, or is said to
# have none.
aide=$(reprotest --help)
aide=$(tr -s '[:space:]' ' ' <<<"$aide")
aide=${aide#*equivalent to \"}
read -ra toutes <<<"$(tr -d '+,' <<<"${aide%%\"*}")"
for variation in "${toutes[@]}"; do
	if [ -z "${commandesTemoins[$variation]:-}" ] && [[ " ${sansPiege[*]} " != *" $variation "* ]]; then
		echo "reprotest's variation $variation has no trap here" >&2
		exit 1
	fi
done
# The trap of VARIATION: reprotest, as above, finds its builds different.
piegeReprotest() {
	local ici=$dossier/reprotest-pieges/$1
	mkdir -p "$ici/piege-1.0/ordre"
	cp -r .ci/reprotest/debian "$ici/piege-1.0/"
	touch "$ici"/piege-1.0/ordre/{a,b,c,d,e,f,g,h,i,j,k,l,m,n,o,p}
	echo "${commandesTemoins[$1]}" >"$ici/piege-1.0/temoin"
	(cd "$ici" && dpkg-source -b piege-1.0) >"$ici.source.log" 2>&1
	(cd "$ici" && reprotester "$ici.log" "the trap of its variation $1" differents \
		--no-diffoscope "${variations[@]}" piege_1.0.dsc)
	if ! grep -q 'piege_1.0_all.deb.* differ$' "$ici.log"; then
		tail -n 20 "$ici.log" >&2
		echo "reprotest found no difference in the trap's package of its variation $1 (see $ici.log)" >&2
		return 1
	fi
}
pieges=()
for variation in "${!commandesTemoins[@]}"; do
	piegeReprotest "$variation" &
	pieges+=($!)
done
attendreLesTaches "${taches[@]}"

# sbuild's unshare mode maps the chroot's users to subordinate ids of the
# one who runs it: root is given a range past every other where it has none.
for ids in uid gid; do
	if ! grep -qs '^root:' "/etc/sub$ids"; then
		debut=$(awk -F: 'BEGIN { f = 100000 } $2 + $3 > f { f = $2 + $3 } END { print f }' \
			"/etc/sub$ids" 2>/dev/null || echo 100000)
		usermod "--add-sub${ids}s" "$debut-$((debut + 65535))" root
	fi
done
# The fields of Ubuntu's /etc/dpkg/origins/ubuntu that dpkg reads: in a
# chroot whose dpkg origin it is, dpkg's own vendor module,
# Dpkg::Vendor::Ubuntu, gives Ubuntu's flags, which the build's log shows.
origineUbuntu='printf "%%s\n" "Vendor: Ubuntu" "Parent: Debian" \
	>/etc/dpkg/origins/ubuntu && ln -sf ubuntu /etc/dpkg/origins/default &&
	echo "dpkg-buildflags CXXFLAGS: $(dpkg-buildflags --get CXXFLAGS)" &&
	echo "dpkg-buildflags LDFLAGS: $(dpkg-buildflags --get LDFLAGS)"'
# The distribution that the changelog names, which the .changes must name.
distribution=$(dpkg-parsechangelog -l "$release/debian/changelog" -S Distribution)
# The tests that a build declares, which dh_auto_test must have run.
declares='cd %SBUILD_PKGBUILD_DIR/obj-* && ctest -N --no-tests=error'
# sbuild builds the source package in the buildd system of RELEASE, as
# Debian's buildds do, in a folder of its own whose log, its .build file,
# goes beside it: complet, then checked by the release's own lintian, which
# decides, failing on any tag it shows but those that debian/'s overrides
# suppress, each saying its reason (an older release's lintian does not
# know the newest Standards-Version, which it would tag: the newest
# release's must); nocheck, under that profile, without the tests; ubuntu,
# with Ubuntu's flags. Usage: sbuildDebian RELEASE PROFILE
sbuildDebian() {
	local publication=$1 profil=$2 construction=$dossier/$1-$2 lintian statut=0
	local options=(--chroot-mode=unshare --chroot="$dossier/$publication-buildd.tar"
		--dist="$distribution"
		--build-dir="$construction" --no-run-piuparts --no-run-autopkgtest
		--log-external-command-output --log-external-command-error)
	local environnement=()
	case $profil in
	complet)
		lintian="-I -E --pedantic --fail-on error,warning,info,pedantic,experimental"
		[ "$publication" = "${publications[-1]}" ] ||
			lintian+=" --suppress-tags=newer-standards-version"
		options+=(--run-lintian --lintian-opts="$lintian"
			--finished-build-commands="$declares") ;;
	nocheck)
		environnement=(DEB_BUILD_OPTIONS=nocheck)
		options+=(--no-run-lintian --profiles=nocheck
			--finished-build-commands="grep -qx BUILD_TESTING:BOOL=OFF %SBUILD_PKGBUILD_DIR/obj-*/CMakeCache.txt") ;;
	ubuntu)
		options+=(--no-run-lintian --chroot-setup-commands="$origineUbuntu"
			--finished-build-commands="$declares") ;;
	esac
	mkdir -p "$construction"
	env "${environnement[@]}" sbuild "${options[@]}" \
		"$dossier/base-tritrois_$version.dsc" >"$construction.sbuild" 2>&1 || statut=$?
	cp "$construction/base-tritrois_${version}_$(dpkg --print-architecture).build" \
		"$construction.log" 2>/dev/null || cp "$construction.sbuild" "$construction.log"
	if [ "$statut" -ne 0 ] || ! grep -qx 'Status: successful' "$construction.log"; then
		tail -n 40 "$construction.log" >&2
		echo "sbuild: Debian $publication's $profil build failed (see $construction.log)" >&2
		return 1
	fi
	if [ "$profil" = complet ] && ! grep -qx 'Lintian: pass' "$construction.log"; then
		tail -n 40 "$construction.log" >&2
		echo "lintian: Debian $publication's $profil build built, but lintian did not pass it (see $construction.log)" >&2
		return 1
	fi
}

taches=("$reprotest" "${pieges[@]}")
for publication in "${publications[@]}"; do
	for profil in complet nocheck; do
		sbuildDebian "$publication" "$profil" &
		taches+=($!)
	done
	copierSources "$dossier/$publication-dist/projet"
	dansUneDebian "$publication" "$dossier/$publication.tar.gz" \
		build-essential,git,cmake "$dossier/$publication-dist" dist.sh &
	taches+=($!)
done
sbuildDebian "${publications[-1]}" ubuntu &
taches+=($!)
attendreLesTaches "${taches[@]}"

# The package at DEB depends on the packages of its programs' libraries
# alone, as this machine's dpkg names them: none but the C library's.
# Usage: dependancesDeb DEB FOLDER (where its programs are unpacked)
dependancesDeb() {
	local programme bibliotheque multiarch
	multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
	dpkg-deb -x "$1" "$2"
	for programme in "$2"/usr/bin/*; do
		LC_ALL=C readelf -dW "$programme" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'
	done | sort -u >"$2.bibliotheques"
	while read -r bibliotheque; do
		dpkg -S "*/$multiarch/$bibliotheque" | sed 's/[:,].*//'
	done <"$2.bibliotheques" | sort -u >"$2.depends-attendus"
	dpkg-deb -f "$1" Depends | tr ',' '\n' |
		sed 's/^ *//; s/[ (].*//; /^$/d' | sort >"$2.depends"
	if ! diff "$2.depends-attendus" "$2.depends"; then
		echo "$1 depends on the packages above (>), its programs' libraries are those of (<)" >&2
		return 1
	fi
}

# What a build or a chroot's script should have left.
fichierSorti() {
	if [ ! -f "$1" ]; then
		echo "$1: no such file, which its build should have left" >&2
		return 1
	fi
}
for publication in "${publications[@]}"; do
	tarballDist=$dossier/$publication-dist/sortie/$(basename "$archive")
	deb=$dossier/$publication-complet/$paquet
	nocheck=$dossier/$publication-nocheck/$paquet
	fichierSorti "$tarballDist"
	fichierSorti "$deb"
	fichierSorti "$nocheck"
	if ! cmp "$archive" "$tarballDist"; then
		echo "Debian $publication's git, gzip and CMake make another source release" >&2
		exit 1
	fi
	if ! cmp "$deb" "$nocheck"; then
		echo "Debian $publication: the nocheck build gives other bytes" >&2
		exit 1
	fi
	avertissementsConnus "$dossier/$publication-complet.log"
	avertissementsConnus "$dossier/$publication-nocheck.log"
	# A parallel make prints its progress lines ("[ 75%] Building CXX
	# object ...") apart from the commands that they announce, and blhc
	# then takes them for a build that hides its commands, or not, by
	# timing: they are left aside, and the commands must be there.
	for profil in complet nocheck; do
		journal=$dossier/$publication-$profil.log
		if ! grep -qE -- ' -c [^ ]*/annuaire/Base\.cpp$' "$journal"; then
			echo "Debian $publication's $profil build shows no command that compiles Base (see $journal)" >&2
			exit 1
		fi
		journaliser "$dossier/$publication-$profil.blhc" \
			"blhc finds a command of Debian $publication's $profil build without the hardening flags" \
			blhc --all --ignore-line '\[ *[0-9]+%\] Building CXX object .*' "$journal"
	done
	suitePassee "$dossier/$publication-complet.log" \
		"Debian $publication's build of the package"
	essaisListes <"$dossier/$publication-complet.log" >"$dossier/$publication.declares"
	suiteEntiere "$dossier/$publication-complet.log" \
		"Debian $publication's build of the package" "$dossier/$publication.declares"
	dpkg-deb -c "$deb" | awk '{ sub(/^\./, "", $6); print $1, $6 }' \
		>"$dossier/$publication.contenu"
	verifierContenu deb "$dossier/$publication.contenu"
	dependancesDeb "$deb" "$dossier/$publication"
done

# Ubuntu's flags that set its build apart from Debian's, as its
# dpkg-buildflags gives them: in the flags that the chroot's dpkg printed,
# and on Base's command lines, its compilation's and its link's.
drapeauxUbuntu=(-flto=auto -ffat-lto-objects "-Wl,-Bsymbolic-functions")
ditPartout "with Ubuntu's flags, $(enumerationCitee "${drapeauxUbuntu[@]}")" HACKING.md
journal=$dossier/${publications[-1]}-ubuntu.log
for drapeau in "${drapeauxUbuntu[@]}"; do
	if ! grep -E "^dpkg-buildflags [A-Z]+: (.* )?$drapeau( |$)" "$journal" >/dev/null; then
		echo "Ubuntu's dpkg-buildflags gives no $drapeau (see $journal)" >&2
		exit 1
	fi
done
drapeauxDeBase "$journal" "${drapeauxUbuntu[@]}" < <(commandesDeBase "$journal")
# The trap: Debian's own build of the release has none of Ubuntu's.
debian=$dossier/${publications[-1]}-complet.log
if drapeauxDeBase "$debian" "${drapeauxUbuntu[@]}" < <(commandesDeBase "$debian") 2>/dev/null; then
	echo "the check of Ubuntu's flags passed Debian's build" >&2
	exit 1
fi
avertissementsConnus "$journal"
suitePassee "$journal" "Debian ${numeros[-1]}'s build with Ubuntu's flags"
essaisListes <"$journal" >"$journal.declares"
suiteEntiere "$journal" "Debian ${numeros[-1]}'s build with Ubuntu's flags" "$journal.declares"

# Each release's package on its own release, and Debian 12's on Debian 13.
couples=(bullseye:bullseye bookworm:bookworm trixie:trixie bookworm:trixie)
taches=()
for couple in "${couples[@]}"; do
	construite=${couple%:*} testee=${couple#*:}
	banc=$dossier/autopkgtest-$construite-sur-$testee
	mkdir -p "$banc"
	cp "$dossier/$construite-complet/$paquet" "$banc/"
	cp -a "$release" "$banc/paquet"
	dansUneDebian "$testee" "$dossier/$testee.tar.gz" autopkgtest "$banc" \
		autopkgtest.sh &
	taches+=($!)
done
# piuparts makes its chroots from the release's system, each release's
# under a folder of /tmp, removed as the step ends.
# Debian 13's debconf leaves a folder of its own, tmp.ci, after any purge
# that runs it.
atelier=$(mktemp -d)
trap 'rm -rf --one-file-system "$atelier"' EXIT
for publication in "${publications[@]}"; do
	mkdir "$atelier/$publication"
	journaliser "$dossier/piuparts-$publication.log" \
		"piuparts failed on Debian $publication" \
		piuparts --basetgz="$dossier/$publication.tar.gz" \
		--distribution="$publication" --tmpdir="$atelier/$publication" \
		--ignore=/var/cache/debconf/tmp.ci/ \
		"$dossier/$publication-complet/$paquet" &
	taches+=($!)
done
attendreLesTaches "${taches[@]}"

# An autopkgtest passes whatever its command: it must have run the whole
# suite, the tests that the package's build declares on the release where it
# runs, on the installed programs, as its configure in LOG says.
surLesProgrammesInstalles() {
	local attendu='-- Programs under test: /usr/bin/Base /usr/bin/TriTrois'
	if ! grep -qxF -- "$attendu" "$1"; then
		echo "the autopkgtest did not show \"$attendu\" (see $1)" >&2
		return 1
	fi
}
# The trap: dh_auto_test runs the suite on the programs of its build.
if surLesProgrammesInstalles "$dossier/${publications[-1]}-complet.log" 2>/dev/null; then
	echo "the check of the autopkgtest's programs passed a build's own suite" >&2
	exit 1
fi
for couple in "${couples[@]}"; do
	journal=$dossier/autopkgtest-${couple%:*}-sur-${couple#*:}.log
	quoi="the autopkgtest of ${couple%:*}'s package on ${couple#*:}"
	surLesProgrammesInstalles "$journal"
	avertissementsConnus "$journal"
	suitePassee "$journal" "$quoi"
	essaisListes <"$journal" >"$journal.declares"
	# With those that its configure leaves out, saying why: the pages'
	# rendering, which the package's build checked.
	laisses=$(essaisLaisses "$journal")
	if ! sort "$journal.declares" - <<<"$laisses" | sed '/^$/d' |
		diff "$dossier/${couple#*:}.declares" -; then
		echo "$quoi declares other tests, with those that its configure leaves out (>), than the package's build there (<) (see $journal)" >&2
		exit 1
	fi
	suiteEntiere "$journal" "$quoi" "$journal.declares"
done
