# The flags of a distribution's package build, as Debian's dpkg-buildflags
# gives them with every hardening feature on, stated once for the
# distribution and package presets: optimized with debugging information,
# fortified, the stack protected and probed, full RELRO, and the protection
# of indirect branches that the target machine has, chosen per architecture.
# The source and build folders are "." in the debugging information, so that
# the bytes do not depend on where they stand; the build folder's map, the
# later, wins where it lies within the source folder.
string(APPEND CMAKE_CXX_FLAGS " -O2 -g"
	" -ffile-prefix-map=${PROJECT_SOURCE_DIR}=."
	" -ffile-prefix-map=${PROJECT_BINARY_DIR}=."
	" -D_FORTIFY_SOURCE=3 -fstack-protector-strong"
	" -fstack-clash-protection -Wformat -Werror=format-security")
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
	string(APPEND CMAKE_CXX_FLAGS " -fcf-protection")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
	string(APPEND CMAKE_CXX_FLAGS " -mbranch-protection=standard")
endif()
string(APPEND CMAKE_EXE_LINKER_FLAGS " -Wl,-z,relro -Wl,-z,now")
