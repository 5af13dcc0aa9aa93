#!/usr/bin/env bats
# .ci/run, on a copy whose steps are scripts made for each case: a step that
# fails or hangs is named and fails the run, a hung one stopped with every
# process it started.

setup() {
	racine=$(cd "$BATS_TEST_DIRNAME/../.." && pwd)
	ici=$(mktemp -d)
	mkdir "$ici/.ci"
	# The copy's steps pass at once, but for those that a case writes.
	sed 's/^limiteParEtape=.*/limiteParEtape=2/' "$racine/.ci/run" >"$ici/.ci/run"
	local etape
	for etape in $(bash "$racine/.ci/run" --etapes); do
		echo true >"$ici/.ci/$etape.sh"
	done
	for etape in $(bash "$racine/.ci/run" --chroots); do
		echo ': dansUneDebian' >"$ici/.ci/$etape.sh"
	done
}

teardown() {
	rm -rf "$ici"
}

# The process PID runs still: it is neither gone nor a zombie, which nobody
# reaped yet.
vivant() {
	local etat
	etat=$(ps -o stat= -p "$1" || true)
	[[ -n $etat && $etat != Z* ]]
}

@test "the steps run in their order, and the run passes when each does" {
	run bash "$ici/.ci/run" outils format
	[ "$status" -eq 0 ]
	[ "$output" = $'.ci/run: outils\n.ci/run: format' ]
}

@test "a failing step ends the run, named" {
	echo 'exit 3' >"$ici/.ci/format.sh"
	run bash "$ici/.ci/run" outils format scripts
	[ "$status" -eq 1 ]
	[ "$output" = $'.ci/run: outils\n.ci/run: format\n.ci/run: step format failed' ]
}

@test "a step past its time is stopped, with what it started, and named" {
	printf '%s\n' "sleep 100 & echo \$! >\"$ici/enfant\"" 'wait' >"$ici/.ci/format.sh"
	run bash "$ici/.ci/run" format scripts
	[ "$status" -eq 1 ]
	[ "$output" = $'.ci/run: format\n.ci/run: step format ran past its 2 seconds, and was stopped' ]
	run vivant "$(cat "$ici/enfant")"
	[ "$status" -eq 1 ]
}

@test "a step that fails with timeout's own status in time is a failure, not a hang" {
	echo 'exit 124' >"$ici/.ci/format.sh"
	run bash "$ici/.ci/run" format
	[ "$status" -eq 1 ]
	[ "${lines[1]}" = ".ci/run: step format failed" ]
}

@test "the list of the steps that make chroots names each of them, and no other" {
	echo true >"$ici/.ci/deb.sh"
	run bash "$ici/.ci/run" outils
	[ "$status" -eq 1 ]
	[ "$output" = ".ci/run: the step deb makes no chroot, but its list of chroots names it" ]
	echo ': dansUneDebian' >"$ici/.ci/deb.sh"
	printf '%s\n' '# mmdebstrap' 'mmdebstrapDebian trixie /dev/null' >"$ici/.ci/rpm.sh"
	run bash "$ici/.ci/run" outils
	[ "$status" -eq 1 ]
	[ "$output" = ".ci/run: the step rpm makes chroots, and its list of chroots lacks it" ]
	echo '# mmdebstrap, in a comment' >"$ici/.ci/rpm.sh"
	run bash "$ici/.ci/run" outils
	[ "$status" -eq 0 ]
}

@test "a run stopped by TERM stops its step's processes, and says so" {
	printf '%s\n' "sleep 100 & echo \$! >\"$ici/enfant\"" 'wait' >"$ici/.ci/format.sh"
	sed -i 's/^limiteParEtape=.*/limiteParEtape=60/' "$ici/.ci/run"
	bash "$ici/.ci/run" format 2>"$ici/sortie" &
	local ci=$!
	while [ ! -s "$ici/enfant" ]; do sleep 0.1; done
	kill -TERM "$ci"
	local statut=0
	wait "$ci" || statut=$?
	[ "$statut" -eq 1 ]
	[ "$(cat "$ici/sortie")" = $'.ci/run: format\n.ci/run: step format stopped by SIGTERM' ]
	run vivant "$(cat "$ici/enfant")"
	[ "$status" -eq 1 ]
}
