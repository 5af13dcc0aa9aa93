# The packages of what the build installs into /usr: Debian's, made by
# "cpack" in the build folder, and the source release, made by the target
# dist. LICENSE and the changelog are read here: a change to either
# configures again, and configure stops where they disagree with the project.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
	${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/paquet/changelog)

set(BASETRITROIS_MAINTAINER
	"BaseTriTrois developers <base-tritrois@users.noreply.github.com>"
	CACHE STRING "Maintainer named in the packages and their changelog")

# The changelog, in Debian's format, is the packages' history: its last
# entry must be this version, signed by the maintainer.
file(STRINGS ${PROJECT_SOURCE_DIR}/paquet/changelog entete LIMIT_COUNT 1)
file(STRINGS ${PROJECT_SOURCE_DIR}/paquet/changelog signature
	REGEX "^ -- " LIMIT_COUNT 1)
if(NOT entete MATCHES "^${paquet} \\(${PROJECT_VERSION}\\) ")
	message(FATAL_ERROR "paquet/changelog begins with \"${entete}\": "
		"its last entry must be for ${paquet} ${PROJECT_VERSION}, "
		"the version that project() declares.")
endif()
if(NOT signature MATCHES "^ -- (.+)  [^ ].*$"
   OR NOT CMAKE_MATCH_1 STREQUAL BASETRITROIS_MAINTAINER)
	message(FATAL_ERROR "paquet/changelog's last entry is signed "
		"\"${signature}\", not by BASETRITROIS_MAINTAINER, "
		"\"${BASETRITROIS_MAINTAINER}\".")
endif()
compresser(${PROJECT_SOURCE_DIR}/paquet/changelog
	${PROJECT_BINARY_DIR}/paquet/changelog ${CMAKE_INSTALL_DOCDIR})

# The same history as RPM's %changelog: for each entry, "* Day Mon DD YYYY
# maintainer - version-1" and its items, "-" where Debian writes "*".
file(STRINGS ${PROJECT_SOURCE_DIR}/paquet/changelog lignes)
set(historique "")
set(articles "")
foreach(ligne IN LISTS lignes)
	if(ligne MATCHES "^${paquet} \\(([^)]+)\\) ")
		set(version ${CMAKE_MATCH_1})
	elseif(ligne MATCHES "^  \\* (.*)$")
		string(APPEND articles "- ${CMAKE_MATCH_1}\n")
	elseif(ligne MATCHES "^    (.*)$")
		string(APPEND articles "  ${CMAKE_MATCH_1}\n")
	elseif(ligne MATCHES "^ -- (.+)  ([A-Z][a-z][a-z]), ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
		set(jour ${CMAKE_MATCH_3})
		if(jour LESS 10)
			set(jour "0${jour}")
		endif()
		string(APPEND historique "* ${CMAKE_MATCH_2} ${CMAKE_MATCH_4} ${jour} "
			"${CMAKE_MATCH_5} ${CMAKE_MATCH_1} - ${version}-1\n${articles}\n")
		set(articles "")
	endif()
endforeach()
file(WRITE ${PROJECT_BINARY_DIR}/paquet/changelog.rpm "${historique}")

# The licence of LICENSE, ISC, in Debian's machine-readable copyright format.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE texte)
if(NOT texte MATCHES "^Copyright \\(c\\) ([^\n]+)\n\n(Permission to use, copy, modify, and(/or)? distribute this software for any\npurpose with or without fee is hereby granted[^\n]*\n.*[^\n])\n*$")
	message(FATAL_ERROR "LICENSE does not hold \"Copyright (c) HOLDERS\", "
		"a blank line and the ISC licence's text, which the packages "
		"declare: change LICENSE back, or paquet/paquet.cmake with it.")
endif()
set(droits "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" licence "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " licence " ${licence}")
configure_file(${PROJECT_SOURCE_DIR}/paquet/copyright.in
	${PROJECT_BINARY_DIR}/paquet/copyright @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/paquet/copyright
	DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A stripped install, as cpack makes, strips the programs as Debian's
# dh_strip does: the symbols, and the compiler's notes too.
install(CODE "
	if(CMAKE_INSTALL_DO_STRIP)
		foreach(programme Base TriTrois)
			execute_process(COMMAND \"${CMAKE_STRIP}\"
				--remove-section=.comment --remove-section=.note
				\"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/\${programme}\"
				COMMAND_ERROR_IS_FATAL ANY)
		endforeach()
	endif()")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${paquet})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
	"phone directory and three-number sort for the console, in French")
set(CPACK_PACKAGE_DESCRIPTION "Two small console programs that speak French.
Base asks, one value at a time, for the surname, first name, phone number
and birth date of one person after another, up to 20, and then lists them
all. Nothing is kept from one run to the next.
TriTrois reads three real numbers and writes them in ascending order on one
line.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${BASETRITROIS_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# "cpack -G RPM" makes the RPM package, judged as Fedora and openSUSE judge
# theirs. The project has no web page yet, so the package names no URL.
set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_LICENSE ISC)
set(CPACK_RPM_PACKAGE_GROUP "Applications/Productivity")
set(CPACK_RPM_PACKAGE_SUMMARY
	"Phone directory and three-number sort for the console, in French")
set(CPACK_RPM_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGE_VENDOR "The BaseTriTrois developers")
set(CPACK_PACKAGE_RELOCATABLE OFF)
set(CPACK_RPM_CHANGELOG_FILE ${PROJECT_BINARY_DIR}/paquet/changelog.rpm)
# The folders that the system owns.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/man
	/usr/share/man/man1 /usr/share/man/fr /usr/share/man/fr/man1
	/usr/share/licenses)
set(CPACK_RPM_USER_FILELIST
	"%license /usr/share/licenses/${paquet}/LICENSE")
# The packager, and nothing in the package that the build host or the clock
# chose. The pages are compressed already, and Debian's brp-compress fails
# under dash.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${BASETRITROIS_MAINTAINER}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define __brp_compress %{nil}")
set(CPACK_BASETRITROIS_LICENCE ${PROJECT_SOURCE_DIR}/LICENSE)
# What cpack runs before and after it packages: its checks; modes that no
# umask chose, and RPM's licence file, in what it has installed; the .deb
# made again by dpkg-deb with those modes.
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/paquet/cpack.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/paquet/avant.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/paquet/deb.cmake)
# The date of the changelog's last entry, that of every file in the
# packages where SOURCE_DATE_EPOCH does not say otherwise.
string(REGEX REPLACE "^ -- .+  " "" CPACK_BASETRITROIS_DATE "${signature}")
include(CPack)
# include(CPack) also sets up a source package of the whole tree, build
# folders and untracked files included, whose target package_source exists
# as long as this file does: the source release is dist's alone.
file(REMOVE ${PROJECT_BINARY_DIR}/CPackSourceConfig.cmake)

# The source release of the last commit: the files that git tracks, and
# nothing else, none of them writable but by its owner.
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
	add_custom_target(dist
		COMMAND ${CMAKE_COMMAND} -DGIT=${GIT_EXECUTABLE}
			-DSOURCE=${PROJECT_SOURCE_DIR}
			-DARCHIVE=${PROJECT_BINARY_DIR}/${paquet}-${PROJECT_VERSION}
			-P ${PROJECT_SOURCE_DIR}/paquet/dist.cmake
		VERBATIM)
else()
	message(STATUS "No git, or ${PROJECT_SOURCE_DIR} is not a git "
		"repository: the target dist, which archives the last commit, "
		"is left out")
endif()
