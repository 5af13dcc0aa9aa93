#!/usr/bin/env bats
# .ci/lecteurs-hatifs.awk finds each reader that may stop before its writer,
# wherever the pipeline's lines, quotes, comments and here-documents put it,
# and nothing else.

setup() {
	racine=$(cd "$BATS_TEST_DIRNAME/../.." && pwd)
	ici=$(mktemp -d)
}

teardown() {
	rm -rf "$ici"
}

@test "early readers are found, each named by the line of its pipe" {
	cat >"$ici/hatifs.sh" <<'FIN'
ninja -t commands | grep -qF -- "$drapeaux"
if ! rpm -qpl "$1" | grep -xFq "$chemin"; then :; fi
liste |
	grep --quiet x
liste | sort | head -n 1
x=$(liste | grep -m1 x)
echo "$(liste | grep -l x)"
liste |& LC_ALL=C grep -L x
liste \
	| ! grep -q x
FIN
	run awk -f "$racine/.ci/lecteurs-hatifs.awk" "$ici/hatifs.sh"
	[ "$status" -eq 0 ]
	[ "$output" = "$ici/hatifs.sh:1: ninja -t commands | grep -qF -- \"\$drapeaux\"
$ici/hatifs.sh:2: if ! rpm -qpl \"\$1\" | grep -xFq \"\$chemin\"; then :; fi
$ici/hatifs.sh:3: liste |
$ici/hatifs.sh:5: liste | sort | head -n 1
$ici/hatifs.sh:6: x=\$(liste | grep -m1 x)
$ici/hatifs.sh:7: echo \"\$(liste | grep -l x)\"
$ici/hatifs.sh:8: liste |& LC_ALL=C grep -L x
$ici/hatifs.sh:10: 	| ! grep -q x" ]
}

@test "readers that read to the end, quoted or commented pipes and here-documents are left alone" {
	cat >"$ici/sages.sh" <<'FIN'
grep -q x <<<"$(liste)" || liste | grep -c x
echo "| head" 'liste | grep -q x' $'| head\n' # liste | head
awk -F'[| ]' '{ print $1 | "head" }' fichier | sort
case $x in a | head) ;; esac
cat <<'TEXTE'
liste | grep -q x
TEXTE
cat <<-TEXTE | grep x
	liste | head
	TEXTE
echo "$((1 << 2))" | cat
liste | grep -e -v x >/dev/null
FIN
	run awk -f "$racine/.ci/lecteurs-hatifs.awk" "$ici/sages.sh"
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}
