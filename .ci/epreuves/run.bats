#!/usr/bin/env bats
# .ci/run, on a copy whose steps are scripts made for each case: each step
# that ends is told with its duration, and the run ends with a table of
# them; a step that fails or hangs is named and fails the run, a hung one
# stopped with every process it started. Only the hung step's case sets a
# short limit, on a step that never ends on its own.

setup() {
	racine=$(cd "$BATS_TEST_DIRNAME/../.." && pwd)
	ici=$(mktemp -d)
	mkdir "$ici/.ci"
	cp "$racine/.ci/run" "$ici/.ci/run"
	# The copy's steps pass at once, but for those that a case writes,
	# within the copy's own limit, whatever the environment's.
	unset limiteParEtape
	local etape
	for etape in $(bash "$racine/.ci/run" --etapes); do
		echo true >"$ici/.ci/$etape.sh"
	done
	for etape in $(bash "$racine/.ci/run" --chroots); do
		echo ': dansUneDebian' >"$ici/.ci/$etape.sh"
	done
	# A step that never ends on its own: its child sleeps for ever.
	printf '%s\n' "sleep infinity & echo \$! >\"$ici/enfant\"" 'wait' >"$ici/sans-fin.sh"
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

# The run's output, each duration, which the machine's speed decides, as N,
# and the table's rows with one blank between their columns.
sansDurees() {
	sed -E 's/( passed in )[0-9]+ s$/\1N s/; s/^  ([^ ]+) +[0-9]+/  \1 N/' <<<"$output"
}

@test "the steps run in their order, each told with its duration, and the run passes when each does" {
	run bash "$ici/.ci/run" outils format
	[ "$status" -eq 0 ]
	[ "$(sansDurees)" = ".ci/run: outils
.ci/run: outils passed in N s
.ci/run: format
.ci/run: format passed in N s
.ci/run: the steps' durations, in seconds:
  outils N
  format N" ]
}

@test "the table aligns the durations after the longest name, in seconds" {
	echo 'sleep 1' >"$ici/.ci/environnements.sh"
	run bash "$ici/.ci/run" outils environnements
	[ "$status" -eq 0 ]
	[[ ${lines[4]} == ".ci/run: the steps' durations, in seconds:" ]]
	[[ ${lines[5]} =~ ^"  outils "" "+[0-9]+$ && ${#lines[5]} -eq 22 ]]
	[[ ${lines[6]} =~ ^"  environnements "" "*[1-9][0-9]*$ && ${#lines[6]} -eq 22 ]]
	[ "${#lines[@]}" -eq 7 ]
}

@test "a failing step ends the run, named, and marked in the table of the steps run so far" {
	echo 'exit 3' >"$ici/.ci/format.sh"
	run bash "$ici/.ci/run" outils format scripts
	[ "$status" -eq 1 ]
	[ "$(sansDurees)" = ".ci/run: outils
.ci/run: outils passed in N s
.ci/run: format
.ci/run: step format failed
.ci/run: the steps' durations, in seconds:
  outils N
  format N failed" ]
}

@test "a step past its time is stopped, with what it started, and named with its limit and how to give it more" {
	cp "$ici/sans-fin.sh" "$ici/.ci/format.sh"
	# A run that its limit does not stop fails here instead of hanging.
	limiteParEtape=2 run timeout 600 bash "$ici/.ci/run" outils format scripts
	[ "$status" -eq 1 ]
	[ "$(sansDurees)" = ".ci/run: outils
.ci/run: outils passed in N s
.ci/run: format
.ci/run: step format was still running at its limit of 2 seconds, and was stopped with every process it started; limiteParEtape=SECONDS in the environment gives each step more time
.ci/run: the steps' durations, in seconds:
  outils N
  format N stopped" ]
	local duree
	read -r _ duree _ <<<"${lines[6]}"
	((duree >= 2))
	run vivant "$(cat "$ici/enfant")"
	[ "$status" -eq 1 ]
}

@test "a limit of 0 seconds stops the run before any step" {
	limiteParEtape=0 run bash "$ici/.ci/run" outils
	[ "$status" -eq 1 ]
	[ "$output" = ".ci/run: limiteParEtape is 0, not a number of seconds" ]
}

@test "a negative limit stops the run before any step" {
	limiteParEtape=-5 run bash "$ici/.ci/run" outils
	[ "$status" -eq 1 ]
	[ "$output" = ".ci/run: limiteParEtape is -5, not a number of seconds" ]
}

@test "a limit with a unit stops the run before any step" {
	limiteParEtape=1h run bash "$ici/.ci/run" outils
	[ "$status" -eq 1 ]
	[ "$output" = ".ci/run: limiteParEtape is 1h, not a number of seconds" ]
}

@test "a limit of a fraction of seconds stops the run before any step" {
	limiteParEtape=2.5 run bash "$ici/.ci/run" outils
	[ "$status" -eq 1 ]
	[ "$output" = ".ci/run: limiteParEtape is 2.5, not a number of seconds" ]
}

@test "a limit with a blank before its number stops the run before any step" {
	limiteParEtape=" 7" run bash "$ici/.ci/run" outils
	[ "$status" -eq 1 ]
	[ "$output" = ".ci/run: limiteParEtape is  7, not a number of seconds" ]
}

@test "a step that fails with timeout's own status in time is a failure, not a hang" {
	echo 'exit 124' >"$ici/.ci/format.sh"
	run bash "$ici/.ci/run" format
	[ "$status" -eq 1 ]
	[ "${lines[1]}" = ".ci/run: step format failed" ]
}

@test "the list of the steps that make chroots names none that makes no chroot" {
	echo true >"$ici/.ci/deb.sh"
	run bash "$ici/.ci/run" outils
	[ "$status" -eq 1 ]
	[ "$output" = ".ci/run: the step deb makes no chroot, but its list of chroots names it" ]
}

@test "the list of the steps that make chroots names each that makes them" {
	printf '%s\n' '# mmdebstrap' 'mmdebstrapDebian trixie /dev/null' >"$ici/.ci/rpm.sh"
	run bash "$ici/.ci/run" outils
	[ "$status" -eq 1 ]
	[ "$output" = ".ci/run: the step rpm makes chroots, and its list of chroots lacks it" ]
}

@test "a step that names mmdebstrap in a comment alone makes no chroot" {
	echo '# mmdebstrap, in a comment' >"$ici/.ci/rpm.sh"
	run bash "$ici/.ci/run" outils
	[ "$status" -eq 0 ]
}

@test "a run stopped by TERM stops its step's processes, says so, and marks the step in the table" {
	cp "$ici/sans-fin.sh" "$ici/.ci/format.sh"
	bash "$ici/.ci/run" format 2>"$ici/sortie" &
	local ci=$!
	# Until the step has started its child, or the run has ended without.
	while [ ! -s "$ici/enfant" ] && kill -0 "$ci" 2>/dev/null; do sleep 0.1; done
	kill -TERM "$ci"
	local statut=0
	wait "$ci" || statut=$?
	[ "$statut" -eq 1 ]
	output=$(cat "$ici/sortie")
	[ "$(sansDurees)" = ".ci/run: format
.ci/run: step format stopped by SIGTERM
.ci/run: the steps' durations, in seconds:
  format N stopped" ]
	run vivant "$(cat "$ici/enfant")"
	[ "$status" -eq 1 ]
}
