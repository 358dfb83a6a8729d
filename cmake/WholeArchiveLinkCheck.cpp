// The whole-archive link check's program: every project library is linked into it whole, so the
// link itself is the check (a second strong definition of a function fails it). It is never run.
int main()
{
    return 0;
}
