# Run by cpack once it has installed what it packages, in
# CPACK_TEMPORARY_DIRECTORY: the modes there become those of a package
# whatever the umask, and RPM gets the licence where its %license puts it.
include(${CMAKE_CURRENT_LIST_DIR}/modes.cmake)
if(CPACK_GENERATOR STREQUAL "RPM")
	file(COPY ${CPACK_BASETRITROIS_LICENCE} DESTINATION
		${CPACK_TEMPORARY_DIRECTORY}/usr/share/licenses/${CPACK_PACKAGE_NAME})
endif()
modes(${CPACK_TEMPORARY_DIRECTORY})
