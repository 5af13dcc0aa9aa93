# Run by the target couverture: gcovr's report of the programs' lines and
# branches that the tests ran, and its summary. Every line of the programs
# must have run: gcovr fails the report otherwise. The counts are removed
# once reported, so that the next report counts only its own run.
cmake_minimum_required(VERSION 3.18)
set(rapport ${BUILD}/couverture)
file(GLOB_RECURSE comptes ${BUILD}/*.gcda)
if(NOT comptes)
	message(FATAL_ERROR "no counts to report: run the tests first")
endif()
file(MAKE_DIRECTORY ${rapport})
execute_process(
	COMMAND ${GCOVR} --root ${SOURCE} --object-directory ${BUILD}
		--filter ${SOURCE}/annuaire/ --filter ${SOURCE}/tri/
		--html-details ${rapport}/index.html
		--print-summary --fail-under-line 100
	RESULT_VARIABLE statut)
file(REMOVE ${comptes})
if(NOT statut EQUAL 0)
	message(FATAL_ERROR "gcovr failed the report (${statut}); "
		"see ${rapport}/index.html")
endif()
message("coverage report: ${rapport}/index.html")
