#!/bin/bash
# The source release: the target dist refuses uncommitted changes, and its
# tarball holds the files that git tracks, none writable but by its owner;
# unpacked, configure says that dist is not there, and it builds and passes
# its tests with a plain configure. Needs a git clone: dist archives the
# last commit.
source "$(dirname "$0")/commun.sh"
installer cmake make g++ libgtest-dev binutils groff-base gzip git
if [ ! -e .git ]; then
	echo "the source release is made from the last commit: run this step in a git clone" >&2
	exit 1
fi
dossier=$PWD/build/source
rm -rf "$dossier"
mkdir -p "$dossier"

git clone -q . "$dossier/clone"
echo >>"$dossier/clone/README.md"
cmake -S "$dossier/clone" -B "$dossier/clone/build" -DBUILD_TESTING=OFF
if cmake --build "$dossier/clone/build" --target dist >"$dossier/dist-modifie.log" 2>&1; then
	echo "dist archived a tree with uncommitted changes" >&2
	exit 1
fi
grep -q 'not committed' "$dossier/dist-modifie.log"

cmake -S . -B "$dossier/construction" -DBUILD_TESTING=OFF
cmake --build "$dossier/construction" --target dist
archives=("$dossier"/construction/*.tar.gz)
tar -tvzf "${archives[0]}" >"$dossier/liste"
if awk '$1 ~ /^.....w/ || $1 ~ /^........w/' "$dossier/liste" | grep .; then
	echo "the source release holds files writable by others than their owner" >&2
	exit 1
fi
mkdir -p "$dossier/depuis-l-archive"
tar -xzf "${archives[0]}" -C "$dossier/depuis-l-archive"
source=("$dossier"/depuis-l-archive/*)
git ls-files | sort >"$dossier/suivis"
(
	cd "${source[0]}"
	find . -type f | sed 's|^\./||' | sort
) >"$dossier/archives"
diff "$dossier/suivis" "$dossier/archives"
cd "${source[0]}"
cmake -S . -B build | tee configure.log
grep -q 'the target dist, which archives the last commit, is left out' configure.log
cmake --build build -j 4
ctest --test-dir build --output-on-failure --no-tests=error -j 4 --timeout 300
