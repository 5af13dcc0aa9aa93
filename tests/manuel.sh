#!/bin/sh
# Checks the manual page $3, in language $4, as rendered by $2, which is
# groff or mandoc as $1 says:
#   - groff renders it without a warning, or mandoc -Tlint finds nothing,
#     whatever the machine's clock;
#   - at every width from 60 to 120 columns, no literal value, in bold or
#     italics, is split across two lines, and no line, such as one of a
#     block that is never filled, is wider than the page;
#   - in French, no sentence is followed by two spaces, closing marks
#     after its stop included;
#   - under mandoc, no command or value that a reader may copy holds a
#     no-break space, which mandoc renders \~ as and no shell takes for a
#     blank: none beside a shell's operator, none in bold.
# Names what fails. The rendered text is read byte by byte, in the C locale,
# as BusyBox's sed, grep and awk read it whatever the locale: a character is
# a UTF-8 sequence, counted once. The widths are rendered side by side, then
# checked in one pass of awk.
set -eu
outil=$1
programme=$2
page=$3
langue=$4
echoue=0
# A failed check is said and counted, and the checks go on.
noterLEchec() {
	printf '%s\n' "$page: $1"
	echoue=1
}
# The renderer's messages are read untranslated, and the page's UTF-8 read
# as such.
rendre() {
	LC_ALL=C.UTF-8 "$programme" "$@"
}
# The page rendered $1 columns wide. groff, as from 1.23, leaves the page's
# lines ragged only when told (-dAD=l): adjusted lines widen their spaces,
# sentences' among them.
case $outil in
groff) rendreSur() { rendre -k -man -Tutf8 -P-c -dAD=l -rLL="${1}n" "$page"; } ;;
mandoc) rendreSur() { rendre -Tutf8 -Owidth="$1" "$page"; } ;;
*)
	echo "$0: renderer $outil: neither groff nor mandoc" >&2
	exit 2
	;;
esac
export LC_ALL=C
rendus=$(mktemp -d)
trap 'rm -rf "$rendus"' EXIT
trap 'exit 1' HUP INT TERM
# Each width's render, a file named by the width, made while the page is
# linted.
taches=
largeur=60
while [ "$largeur" -le 120 ]; do
	rendreSur "$largeur" >"$rendus/$largeur" 2>/dev/null &
	taches="$taches $!"
	largeur=$((largeur + 1))
done
retour=$(printf '\b')
# One character: a byte of ASCII, or a leading byte and its continuations.
caractere="([^$(printf '\200-\377')]|[$(printf '\300-\367')][$(printf '\200-\277')]*)"
# Bold and italics are overstruck, as both renderers do on a terminal (groff
# with -P-c): each character of them is preceded by itself or by "_" and a
# backspace, which plain text drops.
surfrappe=$caractere$retour
sansSurfrappe() {
	sed -E "s/$surfrappe//g"
}

case $outil in
groff)
	avertissements=$(rendre -k -ww -z -man "$page" 2>&1)
	[ -z "$avertissements" ] || noterLEchec "groff: $avertissements"
	;;
mandoc)
	# The page carries the release's date, which a machine whose clock is
	# behind the release sees in the future: that remark is of the clock.
	remarques=$(rendre -Tlint "$page" 2>&1 |
		grep -v 'date in the future, using it anyway' || true)
	[ -z "$remarques" ] || noterLEchec "mandoc: $remarques"
	# A no-break space, U+00A0, before or after < > | & { }, or after ;
	# (French puts one before it); and one in bold, overstruck or between
	# two overstruck characters: a typed value, which a copy types as
	# another.
	insecable=$(printf '\302\240')
	rendu=$(rendre -Tutf8 "$page" 2>/dev/null || true)
	joints=$(printf '%s\n' "$rendu" | sansSurfrappe |
		grep -E "[<>|&{}]${insecable}|${insecable}[<>|&{}]|;${insecable}" || true)
	[ -z "$joints" ] || noterLEchec "a command joined by no-break spaces under mandoc, which no shell splits:
$joints"
	gras=$(printf '%s\n' "$rendu" |
		grep -E "${insecable}${retour}|${retour}${caractere}${insecable}${caractere}${retour}" |
		sansSurfrappe || true)
	[ -z "$gras" ] || noterLEchec "a value in bold holding a no-break space under mandoc, which a copy types as no blank:
$gras"
	;;
esac

# UTF-8's continuation bytes, which a width in characters does not count.
continuations="[$(printf '\200-\277')]"
# What may close a sentence after its stop: a parenthesis, a bracket, a
# quote, straight or typographic (», ”, ’), each byte of them.
fermants=$(printf ']\051"\047\302\273\342\200\235\342\200\231')
# Each render, read line by line, as rendered ($0) and in plain text (l):
#   - a line that ends in a bold or underlined character, followed by an
#     indented line that begins with one: a literal value cut in two;
#     headings, which stand at the margin, are left aside;
#   - a line wider than the render's width;
#   - in French, a sentence's stop, its closing marks, then two spaces.
# The regular expressions are written into the program, which BusyBox's
# awk compiles once, rather than at each line.
controles='
function dire(quoi, lignes) {
	if (lignes == "")
		return
	printf "%s: %s%s\n", ENVIRON["page"], quoi, lignes
	faute = 1
}
function conclure() {
	dire("a literal cut at " largeur " columns:", coupe)
	dire("wider than " largeur " columns:", large)
	dire("two spaces after a sentence at " largeur " columns:", double)
}
FNR == 1 {
	conclure()
	largeur = FILENAME + 0
	prec = coupe = large = double = ""
}
{
	l = $0
	gsub(/'"$surfrappe"'/, "", l)
	if (prec != "" && $0 ~ /^ +'"$surfrappe"'/)
		coupe = coupe "\n" prec "\n" l
	prec = ($0 ~ /^ / && $0 ~ /'"$retour$caractere"'$/) ? l : ""
	caracteres = l
	gsub(/'"$continuations"'/, "", caracteres)
	if (length(caracteres) > largeur)
		large = large "\n" l
	if (langue == "fr" && l ~ /[.!?:;]['"$fermants"']*  +[^ ]/)
		double = double "\n" l
}
END {
	conclure()
	exit faute
}'
# The renders, in the order of their widths and named by them alone, which
# awk cannot take for assignments; the page's name goes by the environment,
# whose backslashes awk does not read as escapes, as it does -v's.
set --
largeur=60
for tache in $taches; do
	wait "$tache" || noterLEchec "$outil failed at $largeur columns"
	set -- "$@" "$largeur"
	largeur=$((largeur + 1))
done
(cd "$rendus" && page=$page awk -v langue="$langue" "$controles" "$@") ||
	echoue=1
exit $echoue
