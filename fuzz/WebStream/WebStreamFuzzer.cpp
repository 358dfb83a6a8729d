// libFuzzer target: web-stream containers (header, directory, LZMA blocks fed in arbitrary
// pieces) through the file streams and the threaded web-stream reader.
#include <cstddef>
#include <cstdint>

#include "PlatformDependent/CommonWebPlugin/KestoWebStream.h"
#include "Runtime/Utilities/LogAssert.h"
#include "tools/webstream/WebStreamFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitializeKestoWebStreams();
    // Every broken input is reported; the reports are not what is being looked for.
    static FILE* sink = std::fopen("/dev/null", "w");
    SetConsoleFile(sink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WebStreamFuzzOne(data, size);
    return 0;
}
