#!/bin/sh
# In a chroot that lacks GoogleTest, groff and mandoc, which only check()
# needs: makepkg --nocheck builds the package from the PKGBUILD and the
# source release in /src, as nobody (makepkg refuses root), and the package
# goes to /src/sortie.
set -eu
for paquet in libgtest-dev groff-base mandoc; do
	case $(dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null || true) in
	*' installed')
		echo "$paquet is installed: this build could not show that it needs none" >&2
		exit 1
		;;
	esac
done
atelier=$(mktemp -d)
cp PKGBUILD ./*.tar.gz "$atelier/"
# Arch's flags and options, after the machine's other settings.
cat /etc/makepkg.conf makepkg.conf >"$atelier/makepkg.conf"
chown -R nobody: "$atelier"
cd "$atelier"
setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups \
	env HOME="$atelier" makepkg --nodeps --nocheck --config "$atelier/makepkg.conf"
cp base-tritrois-*.pkg.tar.* /src/sortie/
