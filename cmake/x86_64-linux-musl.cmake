# Builds for 64-bit x86 Linux against Debian's musl (packages musl and
# musl-dev) with clang, which targets any C library that it is given a system
# root of. The programs then run on this machine through musl's loader, and
# the tests, which GoogleTest ties to glibc, are built apart and pointed at
# them (BASETRITROIS_PROGRAMMES). On Alpine, musl is the system's C library,
# and a plain build needs none of this.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(triplet x86_64-linux-musl)
if(NOT CMAKE_CXX_COMPILER)
	set(CMAKE_CXX_COMPILER clang++)
endif()
set(CMAKE_CXX_COMPILER_TARGET ${triplet})

# musl's headers and libraries, where Debian puts them, as a system root.
set(racine ${CMAKE_BINARY_DIR}/musl)
file(MAKE_DIRECTORY ${racine}/usr)
file(CREATE_LINK /usr/include/${triplet} ${racine}/usr/include SYMBOLIC)
file(CREATE_LINK /usr/lib/${triplet} ${racine}/usr/lib SYMBOLIC)
set(CMAKE_SYSROOT ${racine})

# The programs include the C library's headers alone, musl's here. Nothing of
# libstdc++ is linked, so that any use of it fails at the link and not at run
# time, and libgcc, glibc's on Debian, is linked in whole, with its start and
# end files, from g++'s folder: clang looks for them in the system root,
# which has none.
execute_process(COMMAND g++ -print-libgcc-file-name OUTPUT_VARIABLE libgcc
	OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE statut)
if(NOT statut EQUAL 0)
	message(FATAL_ERROR "g++ -print-libgcc-file-name failed: ${statut}")
endif()
get_filename_component(libgcc ${libgcc} DIRECTORY)
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib++ -static-libgcc -B${libgcc} -L${libgcc}")
