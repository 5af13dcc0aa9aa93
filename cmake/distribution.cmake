# Read by the distribution preset (CMAKE_PROJECT_INCLUDE): the flags of a
# Debian package build, as dpkg-buildflags gives them on this machine with
# every hardening feature on. The preprocessor's flags go with the
# compiler's, as debhelper passes them; the source folder is "." in the
# debugging information, so that the bytes do not depend on where it stands.
find_program(BASETRITROIS_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT BASETRITROIS_DPKG_BUILDFLAGS)
	message(FATAL_ERROR "The distribution preset takes its flags from "
		"dpkg-buildflags, which was not found (Debian: apt-get install "
		"dpkg-dev).")
endif()
# The flags of the machine that the build is for, which a cross build names
# by its triplet.
set(machine)
if(CMAKE_CXX_LIBRARY_ARCHITECTURE)
	set(machine dpkg-architecture -t ${CMAKE_CXX_LIBRARY_ARCHITECTURE} -c)
endif()
foreach(drapeaux CPPFLAGS CXXFLAGS LDFLAGS)
	execute_process(COMMAND ${CMAKE_COMMAND} -E env
			DEB_BUILD_MAINT_OPTIONS=hardening=+all
			CC=${CMAKE_CXX_COMPILER}
			${machine} ${BASETRITROIS_DPKG_BUILDFLAGS} --get ${drapeaux}
		WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
		OUTPUT_VARIABLE ${drapeaux} OUTPUT_STRIP_TRAILING_WHITESPACE
		COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${CPPFLAGS} ${CXXFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${LDFLAGS}")
