// Preloaded by a test: as it loads, it opens a file on the lowest free
// descriptor, as faketime does.
#include <fcntl.h>

[[gnu::constructor]] static void
ouvrir()
{
	open("/dev/null", O_RDWR);
}
