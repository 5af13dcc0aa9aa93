# Run by cpack once it has made its packages. cpack gives the ar members of a
# .deb the modes that the builder's umask leaves: the package is unpacked,
# its modes made those of a package again (unpacking applies the umask),
# every date set to SOURCE_DATE_EPOCH, and it is built again by dpkg-deb, as
# Debian's own tools build packages.
include(${CMAKE_CURRENT_LIST_DIR}/modes.cmake)
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
	if(NOT deb MATCHES "\\.deb$")
		continue()
	endif()
	set(arbre ${deb}.arbre)
	file(REMOVE_RECURSE ${arbre})
	execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${arbre}
		COMMAND_ERROR_IS_FATAL ANY)
	modes(${arbre})
	execute_process(
		COMMAND find ${arbre} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
		COMMAND_ERROR_IS_FATAL ANY)
	execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build
		${arbre} ${deb}
		OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
	file(REMOVE_RECURSE ${arbre})
endforeach()
