# Run by the target dist: the source release of the last commit, which
# uncommitted changes would silently leave out, so they stop it. git writes
# the tar and gzip compresses it: git's own compression gives other bytes
# from one version of git to the next, gzip -n's do not, and it leaves out
# the time and name that would vary.
find_program(GZIP gzip)
if(NOT GZIP)
	message(FATAL_ERROR "dist needs gzip, which was not found")
endif()
execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain
	--untracked-files=no
	OUTPUT_VARIABLE changements RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
	message(FATAL_ERROR "git status failed: ${statut}")
endif()
if(changements)
	message(FATAL_ERROR "dist archives the last commit, and these changes "
		"are not committed:\n${changements}Commit or stash them first.")
endif()
get_filename_component(nom ${ARCHIVE} NAME)
execute_process(
	COMMAND ${GIT} -C ${SOURCE} -c tar.umask=022 archive --format=tar
		--prefix=${nom}/ HEAD
	COMMAND ${GZIP} -n -9
	OUTPUT_FILE ${ARCHIVE}.tar.gz RESULTS_VARIABLE statuts)
if(NOT statuts STREQUAL "0;0")
	file(REMOVE ${ARCHIVE}.tar.gz)
	message(FATAL_ERROR "git archive | gzip failed: ${statuts}")
endif()
message(STATUS "Source release: ${ARCHIVE}.tar.gz")
