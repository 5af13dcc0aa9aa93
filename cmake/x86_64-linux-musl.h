/* Read before every source of a musl build (cmake/x86_64-linux-musl.cmake).
   Debian's libstdc++ headers are set up for glibc and test its version with
   this macro, which musl does not define: musl is no glibc at all. */
#define __GLIBC_PREREQ(majeure, mineure) 0
