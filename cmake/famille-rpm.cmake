# Read by the presets fedora and opensuse (CMAKE_PROJECT_INCLUDE): the flags
# that the RPM family BASETRITROIS_FAMILLE gives the compiler and the linker,
# for the processor of the build, as cmake/rpm/FAMILY.macros copies them
# from the family's published configuration.
set(macros ${PROJECT_SOURCE_DIR}/cmake/rpm/${BASETRITROIS_FAMILLE}.macros)
if(NOT EXISTS ${macros})
	message(FATAL_ERROR "No RPM family \"${BASETRITROIS_FAMILLE}\": "
		"BASETRITROIS_FAMILLE names one of the files cmake/rpm/*.macros")
endif()
foreach(macro __optflags_${CMAKE_SYSTEM_PROCESSOR} build_ldflags)
	file(STRINGS ${macros} ligne REGEX "^%${macro}[ \t]")
	if(NOT ligne)
		message(FATAL_ERROR "${macros} has no line %${macro}: "
			"no ${BASETRITROIS_FAMILLE} flags for this processor")
	endif()
	string(REGEX REPLACE "^%${macro}[ \t]+" "" ${macro} "${ligne}")
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${__optflags_${CMAKE_SYSTEM_PROCESSOR}}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${build_ldflags}")
