#pragma once
// One fixed-function texture stage of a runtime pass: the texture property it shows, the property
// of its coordinate matrix, its packed colour and alpha combiner descriptors and its constant
// colour. Made from a parsed stage when the runtime shader is built; the devices read it.
#include "External/fennic/Library/FastPropertyName.h"
#include "External/fennic/Library/SLParserData.h" // FloatVal, VectorVal, the default descriptors

namespace Fennic
{
struct TextureBinding
{
    FastPropertyName texName;
    FastPropertyName matrixName;
    unsigned colorCombiner = kParserDefaultColorCombiner;
    unsigned alphaCombiner = kParserDefaultAlphaCombiner;
    VectorVal constantColor;
    bool hasConstantColor = false;
};
} // namespace Fennic
