# Builds for 64-bit Arm Linux with Debian's cross compilers, and runs what
# was built under qemu-user, which finds the Arm C library through -L.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triplet aarch64-linux-gnu)
if(NOT CMAKE_CXX_COMPILER)
	set(CMAKE_CXX_COMPILER ${triplet}-g++)
endif()
# Read by clang alone, which builds for any machine it is told of.
set(CMAKE_CXX_COMPILER_TARGET ${triplet})
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${triplet})
