# Completes the flags of a distribution's package build with the protection of
# indirect branches that the target machine has, chosen per architecture as
# dpkg-buildflags does.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
	string(APPEND CMAKE_CXX_FLAGS " -fcf-protection")
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
	string(APPEND CMAKE_CXX_FLAGS " -mbranch-protection=standard")
endif()
