// A shared object with a small block of thread-local data. Loaded with dlopen, it gets no room in
// the static thread-local area: the C library takes each thread's block from malloc on that
// thread's first use of it, through __tls_get_addr.

extern "C"
{

    // 24 bytes, the size of the block of the software GL driver's LLVM library.
    thread_local char kestoDynamicTlsScratch[24];

    char* KestoDynamicTlsBlock()
    {
        return kestoDynamicTlsScratch;
    }
}
