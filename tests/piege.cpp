// Linked against glibc but started by musl's loader, which runs it: a
// program that the library check must refuse.
int
main()
{
	return 0;
}
