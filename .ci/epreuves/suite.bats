#!/usr/bin/env bats
# The check that a build holds each test that its sources define
# (suiteDesSources in .ci/aides/suite.sh), on a project of a few sources
# and a build folder made up: ctest's list, configure's leave-outs.

setup() {
	racine=$(cd "$BATS_TEST_DIRNAME/../.." && pwd)
	ici=$(mktemp -d)
	projet=$ici/projet
	mkdir -p "$projet/essais/piege" "$ici/build"
	cat >"$projet/CMakeLists.txt" <<'FIN'
cmake_minimum_required(VERSION 3.18)
project(P LANGUAGES CXX)
if(BUILD_TESTING)
	add_subdirectory(essais)
endif()
FIN
	cat >"$projet/essais/CMakeLists.txt" <<'FIN'
# add_test(NAME commentaire)
foreach(programme Base TriTrois)
	add_test(NAME ${programme}.durcissement COMMAND sh -c "exit 0 # )")
	foreach(langue en fr)
		set(nom ${programme}.manuel.${langue})
		add_test(NAME ${nom}
			COMMAND true)
	endforeach()
endforeach()
foreach(outil IN LISTS outils)
	add_test(NAME manuel.piege.${outil} COMMAND true)
endforeach()
include(piege/piege.cmake)
FIN
	cat >"$projet/essais/piege/piege.cmake" <<'FIN'
check_cxx_source_compiles("#include <stdio.h>
#ifndef __GLIBC__
add_test(NAME chaine)
#endif
int main() { return 0; }" BASETRITROIS_GLIBC)
add_test(NAME bibliotheques.piege COMMAND true)
FIN
	cat >"$projet/essais/a_test.cpp" <<'FIN'
#include <gtest/gtest.h>

namespace
{

// TEST(Faux, Commentaire)
/* TEST(Faux, Bloc)
   TEST(Faux, Bloc2) */
const char *texte = "TEST(Faux, Chaine) \" TEST(Faux, Echappee)";
const char *brut = R"x(TEST(Faux, Brut) )" )x";
const char guillemet = '"';

TEST(Base, LaisseLaSuite)
{
}

#ifdef BASETRITROIS_FERMETURE_ECHOUABLES
TEST(Base, EchoueQuandLaSortieNePeutEtreFermee)
{
}
#endif

class Table : public testing::TestWithParam<int>
{
};

TEST_P(Table, Ecrit)
{
}

INSTANTIATE_TEST_SUITE_P(Ordre, Table, testing::Values(1, 2));
INSTANTIATE_TEST_SUITE_P(
    Nombres, Table,
    testing::Values(3));

#define FAUX \
	TEST(Faux, Directive)

} // namespace
FIN
	echo "CMAKE_HOME_DIRECTORY:INTERNAL=$projet" >"$ici/build/CMakeCache.txt"
	tous=(Base.durcissement TriTrois.durcissement Base.manuel.en TriTrois.manuel.en
		Base.manuel.fr TriTrois.manuel.fr manuel.piege.groff bibliotheques.piege
		Base.LaisseLaSuite Base.EchoueQuandLaSortieNePeutEtreFermee
		'Ordre/Table.Ecrit/0  # GetParam() = 1' 'Ordre/Table.Ecrit/1  # GetParam() = 2'
		'Nombres/Table.Ecrit/0  # GetParam() = 3')
}

teardown() {
	rm -rf "$ici"
}

# Runs the bats commands given after sourcing the helpers, from a script
# file, as .ci/run runs a step; $1 onwards are the script's arguments.
etape() {
	printf 'source %q/.ci/commun.sh; source .ci/aides/suite.sh\n%s\n' "$racine" "$1" >"$ici/etape.sh"
	shift
	run bash "$ici/etape.sh" "$@"
}

# The check on the build whose ctest lists every test of the project but
# those of the first argument, one a line, and the third's if any, and whose
# configure leaves out those of the second.
verifier() {
	printf '%s\n' "${tous[@]}" ${3:+"$3"} | grep -vxF -e "$1" | sort >"$ici/build/declares"
	printf '%s' "${2:+$2$'\n'}" >"$ici/build/laisses"
	etape 'suiteDesSources "$1" "$1/declares" "the build"' "$ici/build"
}

@test "suiteDesSources takes a build that holds each test of its sources" {
	verifier "" ""
	[ "$status" -eq 0 ]
	[ -z "$output" ]
}

@test "suiteDesSources takes a build that lacks a foreach's add_test that its configure leaves out" {
	verifier Base.durcissement Base.durcissement
	[ "$status" -eq 0 ]
}

@test "suiteDesSources takes a build that lacks a row of a table that its configure leaves out" {
	verifier 'Ordre/Table.Ecrit/1  # GetParam() = 2' 'Ordre/Table.Ecrit/1  # GetParam() = 2'
	[ "$status" -eq 0 ]
}

@test "suiteDesSources takes a build that lacks a TEST that its configure leaves out" {
	verifier Base.LaisseLaSuite Base.LaisseLaSuite
	[ "$status" -eq 0 ]
}

@test "suiteDesSources takes a build that lacks every row of an instantiation that its configure leaves out" {
	verifier $'Ordre/Table.Ecrit/0  # GetParam() = 1\nOrdre/Table.Ecrit/1  # GetParam() = 2' \
		$'Ordre/Table.Ecrit/0  # GetParam() = 1\nOrdre/Table.Ecrit/1  # GetParam() = 2'
	[ "$status" -eq 0 ]
}

@test "suiteDesSources takes a build whose configure has no leave-outs to write" {
	# As the library check's own project.
	verifier "" ""
	rm "$ici/build/laisses"
	etape 'suiteDesSources "$1" "$1/declares" "the build"' "$ici/build"
	[ "$status" -eq 0 ]
}

@test "suiteDesSources names a TEST behind an undefined macro, which the build lacks" {
	verifier Base.EchoueQuandLaSortieNePeutEtreFermee ""
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "essais/a_test.cpp:18: Base.EchoueQuandLaSortieNePeutEtreFermee, which the build does not list, nor its configure leave out" ]
}

@test "suiteDesSources names an instantiation over several lines whose row the build lacks" {
	verifier 'Nombres/Table.Ecrit/0  # GetParam() = 3' ""
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "essais/a_test.cpp:27: Nombres/Table.Ecrit/*, which the build does not list, nor its configure leave out" ]
}

@test "suiteDesSources names an instantiation each of whose rows the build lacks" {
	verifier $'Ordre/Table.Ecrit/0  # GetParam() = 1\nOrdre/Table.Ecrit/1  # GetParam() = 2' ""
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "essais/a_test.cpp:27: Ordre/Table.Ecrit/*, which the build does not list, nor its configure leave out" ]
}

@test "suiteDesSources names a foreach's add_test that the build lacks" {
	verifier TriTrois.durcissement ""
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "essais/CMakeLists.txt:3: TriTrois.durcissement, which the build does not list, nor its configure leave out" ]
}

@test "suiteDesSources names an add_test of a set() name, over two lines, that the build lacks" {
	verifier Base.manuel.fr ""
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "essais/CMakeLists.txt:6: Base.manuel.fr, which the build does not list, nor its configure leave out" ]
}

@test "suiteDesSources names an included file's add_test that the build lacks" {
	verifier bibliotheques.piege ""
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "essais/piege/piege.cmake:6: bibliotheques.piege, which the build does not list, nor its configure leave out" ]
}

@test "suiteDesSources names a test left out that the build lists all the same" {
	verifier "" Base.LaisseLaSuite
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "Base.LaisseLaSuite: left out by configure, yet listed by the build" ]
}

@test "suiteDesSources names a test that the build lacks, whose configure leaves out a name one letter short" {
	verifier Base.LaisseLaSuite Base.LaisseLaSuit
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "essais/a_test.cpp:13: Base.LaisseLaSuite, which the build does not list, nor its configure leave out" ]
}

@test "suiteDesSources names a test left out that a comment alone defines, and says where to look" {
	verifier "" Faux.Commentaire
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "Faux.Commentaire: left out by configure, yet defined by no source" ]
	[ "${lines[-2]}" = "the build does not hold the tests that its sources define (see $ici/build/definis, $ici/build/declares and $ici/build/laisses)" ]
}

@test "suiteDesSources names a test listed that a string alone defines" {
	verifier "" "" Faux.Chaine
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "Faux.Chaine: listed by the build, yet defined by no source" ]
}

@test "suiteDesSources refuses a TEST_P that nothing instantiates" {
	printf '%s\n' 'TEST_P(Seul, Ecrit)' '{' '}' >"$projet/essais/b_test.cpp"
	verifier "" ""
	[ "$status" -eq 1 ]
	[ "${lines[0]}" = "essais/b_test.cpp:1: a TEST_P() of a suite that no INSTANTIATE_TEST_SUITE_P() instantiates: Seul" ]
}

# A ctest whose build declares the tests of the project but $SANS, and whose
# run shows them passed.
ctestSimule='ctest() {
	local t
	printf "%s\n" "${tous[@]}" | grep -vxF -e "$SANS" | while IFS= read -r t; do
		if [ "$3" = -N ]; then
			echo "  Test   #1: $t"
		else
			echo "1/1 Test  #1: $t ....   Passed    0.01 sec"
		fi
	done
	[ "$3" = -N ] || printf "%s\n" "" "100% tests passed, 0 tests failed out of 1"
}'

# Writes into $ici/ctest.sh a ctest whose build declares the tests of the
# project but $SANS, and whose run shows them passed; the build's configure
# leaves none out.
ctestApart() {
	: >"$ici/build/laisses"
	printf 'tous=(%s)\n%s\n' "$(printf '%q ' "${tous[@]}")" "$ctestSimule" >"$ici/ctest.sh"
}

@test "lancerLaSuite takes a build that holds the tests of its sources" {
	ctestApart
	etape 'source "$2"; SANS= lancerLaSuite "$1"' "$ici/build" "$ici/ctest.sh"
	[ "$status" -eq 0 ]
}

@test "lancerLaSuite names a test of the sources that the build lacks, and fails" {
	ctestApart
	etape 'source "$2"; SANS=Base.LaisseLaSuite lancerLaSuite "$1"' "$ici/build" "$ici/ctest.sh"
	[ "$status" -eq 1 ]
	[ "${lines[-3]}" = "essais/a_test.cpp:13: Base.LaisseLaSuite, which the build does not list, nor its configure leave out" ]
	[ "${lines[-2]}" = "the suite in $ici/build does not hold the tests that its sources define (see $ici/build/definis, $ici/build/declares and $ici/build/laisses)" ]
}

# lancerLeFlux, from the folder of the step, on the workflow flux, whose
# build is build/flux, a copy of the made-up build, and whose ctest's build
# declares the tests of the project but TEST. Usage: fluxSans TEST
fluxSans() {
	ctestApart
	mkdir "$ici/build/flux"
	cp "$ici/build/CMakeCache.txt" "$ici/build/laisses" "$ici/build/flux"
	etape "SANS=$1"'; source "$1"; cd "$2"; cmake() { ctest --test-dir build/flux --output-on-failure; }
lancerLeFlux flux flux.log declares' "$ici/ctest.sh" "$ici"
}

@test "lancerLeFlux names a test of the sources that the workflow's build lacks, and fails" {
	fluxSans Base.LaisseLaSuite
	[ "$status" -eq 1 ]
	[ "${lines[-3]}" = "essais/a_test.cpp:13: Base.LaisseLaSuite, which the build does not list, nor its configure leave out" ]
	[ "${lines[-2]}" = "the workflow flux does not hold the tests that its sources define (see build/flux/definis, declares and build/flux/laisses)" ]
}

@test "lancerLeFlux takes a workflow's build that holds the tests of its sources" {
	fluxSans ""
	[ "$status" -eq 0 ]
}
