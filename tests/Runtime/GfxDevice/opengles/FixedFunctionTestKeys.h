#pragma once
// Fixed-function keys for the key and generator tests: a key as the OpenGL ES devices start one,
// packed combiner descriptors, and the set of keys that covers every field, flag, light type,
// generation mode, fog mode and alpha-test function.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/FixedFunctionState.h"

// Filled with 0xFF bytes, then no units, no lights, no flags, no fog, no alpha test.
FfpState MakeFfpKey();

// A two-argument combiner: operation (0 to 10 of combiner::Operation), arguments A and B as
// (source, operand), and the scale.
uint32_t Combiner2(int operation, int sourceA, int operandA, int sourceB, int operandB, int scale = 1);
// A three-argument combiner: selector 0 lerp, 1 multiply-add, 2 (unsupported), 3 multiply-subtract;
// argument C is read as alpha (operandCOneMinus picks one minus alpha).
uint32_t Combiner3(int selector, int sourceA, int operandA, int sourceB, int operandB, int sourceC,
                   bool operandCOneMinus, int scale = 1);
// texture * previous on every unit.
extern const uint32_t kModulateTexture;

struct NamedFfpKey
{
    std::string name;
    FfpState key;
};
std::vector<NamedFfpKey> CoveringFfpKeys();
