# Read by cpack for each generator before it packages.

# As Debian's tools do, the packages take their files' dates from the
# changelog, so that two builds of one release give the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
	execute_process(COMMAND date -d "${CPACK_BASETRITROIS_DATE}" +%s
		OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE
		COMMAND_ERROR_IS_FATAL ANY)
	set(ENV{SOURCE_DATE_EPOCH} ${date})
endif()

# Without a dpkg-shlibdeps that runs, cpack would make a package that
# declares no dependency.
if(CPACK_GENERATOR STREQUAL "DEB")
	find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
	set(version "")
	if(DPKG_SHLIBDEPS)
		execute_process(COMMAND ${DPKG_SHLIBDEPS} --version
			OUTPUT_VARIABLE version ERROR_QUIET)
	endif()
	if(NOT version MATCHES "dpkg-shlibdeps version")
		message(FATAL_ERROR "The Debian package needs dpkg-shlibdeps to "
			"declare its dependencies: install dpkg-dev "
			"(apt-get install dpkg-dev).")
	endif()
endif()
