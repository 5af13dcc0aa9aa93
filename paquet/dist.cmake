# Run by the target dist: the source release of the last commit, which
# uncommitted changes would silently leave out, so they stop it.
execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain
	--untracked-files=no
	OUTPUT_VARIABLE changements COMMAND_ERROR_IS_FATAL ANY)
if(changements)
	message(FATAL_ERROR "dist archives the last commit, and these changes "
		"are not committed:\n${changements}Commit or stash them first.")
endif()
get_filename_component(nom ${ARCHIVE} NAME)
execute_process(COMMAND ${GIT} -C ${SOURCE} -c tar.umask=022 archive
	--format=tar.gz --prefix=${nom}/ -o ${ARCHIVE}.tar.gz HEAD
	COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "Source release: ${ARCHIVE}.tar.gz")
