# The library check's trap: a program linked against the C library of this
# build, glibc or musl, that names the other's loader, and the test that the
# check refuses it. Included by the suite, and by this folder's project.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("#include <stdio.h>
#ifndef __GLIBC__
#error not glibc
#endif
int main() { return 0; }" BASETRITROIS_GLIBC)
# Any glibc loader pairs with glibc alone: i386's name stands for them all.
if(BASETRITROIS_GLIBC)
	set(chargeur /lib/ld-musl-${CMAKE_SYSTEM_PROCESSOR}.so.1)
	set(refus "loader /lib/ld-musl-[^,]*, libraries: libc\\.so\\.6")
else()
	set(chargeur /lib/ld-linux.so.2)
	set(refus "loader /lib/ld-linux\\.so\\.2, libraries: libc\\.")
endif()
add_executable(piege ${CMAKE_CURRENT_LIST_DIR}/piege.cpp)
# Position-independent, as blhc wants of every program that a package
# builds, but without the suite's sanitizers: their runtimes would be its
# libraries.
set_target_properties(piege PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_link_options(piege PRIVATE LINKER:--as-needed
	LINKER:--dynamic-linker=${chargeur})
add_test(NAME bibliotheques.piege
	COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/../bibliotheques.sh
		${CMAKE_READELF} $<TARGET_FILE:piege>)
set_tests_properties(bibliotheques.piege PROPERTIES
	PASS_REGULAR_EXPRESSION "${refus}")
