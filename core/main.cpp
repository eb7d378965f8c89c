// core/main.cpp — the program's entry point.
int main()
{
    return 0;
}
