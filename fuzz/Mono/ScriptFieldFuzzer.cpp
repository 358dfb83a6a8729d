// Fuzz target: script-field data, the stored fields of script objects read back into the
// script classes (numbers, enums, strings, arrays, lists, nested and cyclic classes, structs, the
// serialization callbacks). Input: one selector byte (the class), then the field image.
#include "fuzz/Common/FuzzTarget.h"
#include "stand-ins/brask/BraskApi.h"
#include "tests/Runtime/Mono/Serialization/ScriptFieldStreams.h"
#include "tests/Runtime/Mono/Serialization/ScriptFieldTestClasses.h"

namespace
{
struct Kind
{
    BraskClass* (*klass)();
    void* (*make)();
};

template <class T> Kind KindOf()
{
    return {[] { return T::StaticClass(); }, []() -> void* { return brask::NewObject<T>(); }};
}

const std::vector<Kind>& Kinds()
{
    using namespace FieldTest;
    static const std::vector<Kind> kinds = {KindOf<AllKinds>(),
                                            KindOf<Layout>(),
                                            KindOf<Lists>(),
                                            KindOf<CycleRoot>(),
                                            KindOf<CallbackOwner>(),
                                            KindOf<Wide>(),
                                            KindOf<BigInts>(),
                                            KindOf<EnumFields>(),
                                            KindOf<Filtered>(),
                                            KindOf<MatrixOnly>(),
                                            KindOf<CallbackStructHolder>()};
    return kinds;
}
} // namespace

void KestoFuzzInitialize()
{
    SilenceFuzzConsole();
    FieldTest::SetUpFieldTests();
}

void KestoFuzzOne(const uint8_t* data, size_t size)
{
    if (size < 1)
        return;
    const Kind& kind = Kinds()[data[0] % Kinds().size()];
    FieldTest::ReadFields(kind.make(), kind.klass(), std::vector<uint8_t>(data + 1, data + size));
    // What the reads made is garbage now: collected and finalized every input, so a finalizer
    // that touches freed memory shows at once.
    brask_gc_collect(brask_gc_max_generation());
    brask_gc_invoke_finalizers();
}

std::vector<std::vector<uint8_t>> KestoFuzzSeeds()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (size_t i = 0; i < Kinds().size(); ++i)
    {
        std::vector<uint8_t> seed = {uint8_t(i)};
        const std::vector<uint8_t> image = FieldTest::WriteFields(Kinds()[i].make(), Kinds()[i].klass());
        seed.insert(seed.end(), image.begin(), image.end());
        seeds.push_back(seed);
    }
    return seeds;
}
