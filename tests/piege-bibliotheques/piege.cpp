// Linked against one C library but started by the other's loader, which
// runs it: a program that the library check must refuse.
int
main()
{
	return 0;
}
