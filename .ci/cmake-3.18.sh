#!/bin/bash
# Debian 11's CMake 3.18.4, the oldest that the project declares, fetched
# from the Debian archive that the machine's own packages come from, with
# those of its libraries that the machine lacks (libjsoncpp24 on Debian 12,
# librhash0 too on Debian 13). The machine's apt configuration and packages
# stay as they are.
source "$(dirname "$0")/commun.sh"
installer cmake make g++ libgtest-dev binutils groff-base gzip
version=3.18.4-2+deb11u1
arbre=$PWD/build/cmake-3.18/$version
if [ ! -x "$arbre/usr/bin/cmake" ]; then
	read -r site _ _ cle < <(origine dpkg)
	rm -rf "$arbre"
	mkdir -p "$arbre"
	if ! depotPrive "$arbre" "$site" bullseye "$cle" >"$arbre.log" 2>&1 ||
		! deballer "$arbre" "$arbre" "cmake=$version" "cmake-data=$version" \
			>>"$arbre.log" 2>&1; then
		echo "Debian 11's CMake $version could not be fetched from $site bullseye (see $arbre.log)" >&2
		exit 1
	fi
	# Its libraries, each unpacked aside; only those that the machine
	# lacks are put on the path.
	mapfile -t bibliotheques < <(APT_CONFIG=$arbre/apt.conf apt-cache show \
		"cmake=$version" | sed -n 's/^Depends: //p' | tr ',' '\n' |
		awk '$1 ~ /^lib/ { print $1 }')
	mkdir -p "$arbre/bibliotheques"
	deballer "$arbre" "$arbre/bibliotheques" "${bibliotheques[@]}" \
		>>"$arbre.log" 2>&1
fi
chemin=$arbre/manquantes
rm -rf "$chemin"
mkdir -p "$chemin"
for bibliotheque in $(LD_LIBRARY_PATH=$chemin ldd "$arbre/usr/bin/cmake" |
	awk '$3 == "not" { print $1 }'); do
	trouvee=$(find "$arbre/bibliotheques" -name "$bibliotheque" | head -n 1)
	if [ -z "$trouvee" ]; then
		echo "Debian 11's CMake needs $bibliotheque, which none of its dependencies holds" >&2
		exit 1
	fi
	ln -s "$trouvee" "$chemin/$bibliotheque"
done
avec318=(env "LD_LIBRARY_PATH=$chemin")
cmake318=("${avec318[@]}" "$arbre/usr/bin/cmake")
"${cmake318[@]}" --version
"${cmake318[@]}" -S . -B build/cmake-3.18/essais -G "Unix Makefiles"
"${cmake318[@]}" --build build/cmake-3.18/essais -j 4
# ctest of 3.18 has no --test-dir.
cd build/cmake-3.18/essais
"${avec318[@]}" "$arbre/usr/bin/ctest" --output-on-failure --no-tests=error -j 4 --timeout 300
