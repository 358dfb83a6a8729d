#pragma once
// The graph package format the kit reads (little-endian; a text is a 32-bit length and its bytes):
//
//   u32 magic 'KSBP', u32 version 1, u32 graph count, then per graph:
//     text name, u32 input count, inputs, u32 output count, outputs
//   input:  u32 identifier, u32 type (kit input type: 0-3 float1-4, 4 int, 5 image, 8-10 int2-4),
//           text name, 4 x f32 default value
//   output: u32 identifier, u32 kind (below), u32 colour input identifier (0: none; a float
//           input whose value (0-1) replaces colour A), u32 image input identifier (0: none),
//           4 x u8 colour A (RGBA), 4 x u8 colour B, u32 log2 width, u32 log2 height
//
// Inputs named "$outputsize" (int2, log2 width and height), "$randomseed" (int) and "$time"
// (float) change every output of their graph. Identifiers are unique within one package.
#include <cstdint>

namespace substancekit
{
const uint32_t kPackageMagic = 0x5042534Bu; // "KSBP"
const uint32_t kLinkedMagic = 0x4C42534Bu;  // "KSBL"
const uint32_t kPackageVersion = 1;

enum OutputKind : uint32_t
{
    kOutputFlat = 0,     // colour A
    kOutputGradient = 1, // colour A on the left to colour B on the right
    kOutputChecker = 2,  // 8 x 8 cells of A and B
    kOutputNoise = 3,    // grey noise from "$randomseed", alpha 255
    kOutputImage = 4,    // the image input, scaled to the output's size
};
} // namespace substancekit
