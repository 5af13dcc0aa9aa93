# Run by the target couverture: gcovr's report of the programs' lines and
# branches that the tests ran, then one line of figures. The counts are
# removed once reported, so that the next report counts only its own run.
cmake_minimum_required(VERSION 3.19)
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
		--json-summary ${rapport}/resume.json
	COMMAND_ERROR_IS_FATAL ANY)
file(READ ${rapport}/resume.json resume)
set(ligne "coverage:")
set(mesures line branch)
set(noms lines branches)
foreach(mesure nom IN ZIP_LISTS mesures noms)
	string(JSON couvert GET "${resume}" ${mesure}_covered)
	string(JSON total GET "${resume}" ${mesure}_total)
	math(EXPR pourmille "${couvert} * 1000 / ${total}")
	math(EXPR entiers "${pourmille} / 10")
	math(EXPR dixiemes "${pourmille} % 10")
	string(APPEND ligne
		" ${nom} ${entiers}.${dixiemes} % (${couvert}/${total})")
endforeach()
message("${ligne}; ${rapport}/index.html")
file(REMOVE ${comptes})
