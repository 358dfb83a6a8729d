#pragma once
// Writes graph packages for the procedural-texture kit (format in
// stand-ins/substance/SubstancePackageFormat.h): the bytes a SubstanceArchive stores.
#include <cstdint>
#include <string>
#include <vector>

namespace builders
{
struct SubstanceGraphInput
{
    uint32_t identifier = 0;
    uint32_t type = 0; // kit input type
    std::string name;
    float value[4] = {0, 0, 0, 0};
};
struct SubstanceGraphOutput
{
    uint32_t identifier = 0;
    uint32_t kind = 0; // substancekit::OutputKind
    uint32_t colorInput = 0;
    uint32_t imageInput = 0;
    uint8_t colorA[4] = {0, 0, 0, 255};
    uint8_t colorB[4] = {255, 255, 255, 255};
    uint32_t log2Width = 4;
    uint32_t log2Height = 4;
};
struct SubstanceGraph
{
    std::string name;
    std::vector<SubstanceGraphInput> inputs;
    std::vector<SubstanceGraphOutput> outputs;
};

std::vector<uint8_t> BuildSubstancePackage(const std::vector<SubstanceGraph>& graphs);
} // namespace builders
