#!/bin/bash
# The whole suite where its users run it: under a French UTF-8 locale, in
# which readelf and the other tools translate their messages; under
# faketime, which preloads its library into every program, as reprotest's
# time variation does, years ahead and years before the release, which the
# pages' date then puts in the future; under both; and where no network is
# up, loopback included, as some build machines run (unshare --net, which
# needs root). The locale is made in a folder of the step's own (LOCPATH),
# the machine's locales left as they are, and the step fails if readelf
# does not speak French with it.
source "$(dirname "$0")/commun.sh"
source .ci/aides/suite.sh
installerPourConstruire
installer ninja-build locales faketime
dossier=$(dossierNeuf environnements)
mkdir "$dossier/locales"
localedef -i fr_FR -f UTF-8 "$dossier/locales/fr_FR.UTF-8"
francais=(env "LOCPATH=$dossier/locales" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8)
if [ "$("${francais[@]}" readelf --help)" = "$(LC_ALL=C readelf --help)" ]; then
	echo "readelf does not speak French under the locale made here" >&2
	exit 1
fi
construireLaSuite "$dossier/essais"
lancerLaSuite "$dossier/essais" "${francais[@]}"
lancerLaSuite "$dossier/essais" faketime '2031-05-05 10:00:00'
lancerLaSuite "$dossier/essais" faketime '2001-05-05 10:00:00'
lancerLaSuite "$dossier/essais" "${francais[@]}" faketime '2031-05-05 10:00:00'
exigerRoot "the suite without a network"
lancerLaSuite "$dossier/essais" unshare --net
