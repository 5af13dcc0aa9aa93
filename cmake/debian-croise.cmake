# Builds for another Debian architecture with Debian's cross compiler for
# BASETRITROIS_TRIPLET (aarch64-linux-gnu, i686-linux-gnu, s390x-linux-gnu,
# ...), and runs what was built under qemu-user, which finds that
# architecture's C library through -L.
if(NOT BASETRITROIS_TRIPLET)
	message(FATAL_ERROR "Name the architecture's triplet: "
		"-DBASETRITROIS_TRIPLET=s390x-linux-gnu, say")
endif()
# try_compile's projects read this file again, and need the triplet too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BASETRITROIS_TRIPLET)
set(triplet ${BASETRITROIS_TRIPLET})
string(REGEX REPLACE "-.*" "" processeur ${triplet})
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${processeur})
if(NOT CMAKE_CXX_COMPILER)
	set(CMAKE_CXX_COMPILER ${triplet}-g++)
endif()
# Read by clang alone, which builds for any machine it is told of.
set(CMAKE_CXX_COMPILER_TARGET ${triplet})
# An x86-64 Linux runs i386 programs itself, as Debian's i386 buildds on
# x86-64 machines do; qemu-i386 7.2 spins in the children that the tests
# fork.
if(processeur MATCHES "^i.86$" AND CMAKE_HOST_SYSTEM_PROCESSOR STREQUAL "x86_64")
	return()
endif()
# qemu's name for the processor, where it is not the triplet's.
set(qemu ${processeur})
if(processeur STREQUAL "powerpc64le")
	set(qemu ppc64le)
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${qemu} -L /usr/${triplet})
