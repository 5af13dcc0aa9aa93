# Run by cpack once it has made its packages. cpack gives the folders and
# the ar members of a .deb the modes that the builder's umask leaves: the
# package is unpacked, its folders made 0755 and its files 0644, or 0755
# where they are programs, every date set to SOURCE_DATE_EPOCH, and it is
# built again by dpkg-deb, as Debian's own tools build packages.
foreach(deb IN LISTS CPACK_PACKAGE_FILES)
	if(NOT deb MATCHES "\\.deb$")
		continue()
	endif()
	set(arbre ${deb}.arbre)
	file(REMOVE_RECURSE ${arbre})
	execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${arbre}
		COMMAND_ERROR_IS_FATAL ANY)
	execute_process(
		COMMAND find ${arbre} -type d -exec chmod 0755 {} +
		COMMAND_ERROR_IS_FATAL ANY)
	execute_process(
		COMMAND find ${arbre} -type f -perm /111 -exec chmod 0755 {} +
		COMMAND_ERROR_IS_FATAL ANY)
	execute_process(
		COMMAND find ${arbre} -type f ! -perm /111 -exec chmod 0644 {} +
		COMMAND_ERROR_IS_FATAL ANY)
	execute_process(
		COMMAND find ${arbre} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
		COMMAND_ERROR_IS_FATAL ANY)
	execute_process(COMMAND dpkg-deb --root-owner-group -Zgzip --build
		${arbre} ${deb}
		OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
	file(REMOVE_RECURSE ${arbre})
endforeach()
