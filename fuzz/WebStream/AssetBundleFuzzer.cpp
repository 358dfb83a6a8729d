// libFuzzer target: bundle containers fed to a web stream, extracted as asset bundles, their
// assets loaded from the inner serialized files, then unloaded.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "Runtime/Utilities/LogAssert.h"
#include "tools/webstream/AssetBundleFuzz.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AssetBundleFuzzInitialize();
    static FILE* sink = std::fopen("/dev/null", "w");
    SetConsoleFile(sink);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AssetBundleFuzzOne(data, size);
    return 0;
}
