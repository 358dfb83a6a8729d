#pragma once
// The text of fixed-function texture combiner statements, shared by the OpenGL ES and Metal
// shader generators: one statement per combiner descriptor writing the channels of "color" from
// "prev", "texture", the unit's constant colour and the primary colour. The two languages differ
// in their type names and the names of the constant and primary colours (CombinerSpelling), and
// in two rules: the Metal text reports operations above 9 as unknown and writes dot3 results only
// to the channels the statement is for, where the OpenGL ES text lerps operation 10 and lets the
// colour statement of a dot3 combiner write all four channels.
#include <iosfwd> // std::ostream

#include "External/fennic/Library/texenv.h" // combiner::Source, combiner::Operand

namespace combiner
{
// Which channels one combiner statement writes.
enum Channels
{
    kChannelsRGBA = 0,
    kChannelsRGB = 1,
    kChannelsAlpha = 2,
};
} // namespace combiner

struct CombinerSpelling
{
    const char* vec4;          // "vec4"
    const char* vec3;          // "vec3"
    const char* scalar;        // "float"
    const char* constantColor; // followed by the unit number
    const char* primaryColor;
    bool metalRules;
};
extern const CombinerSpelling kCombinerSpellingGLES;
extern const CombinerSpelling kCombinerSpellingMetal;

// Appends one combiner statement of texture unit `unit` writing `channels` of "color".
void AddTextureCombinerBody(std::ostream& out, int unit, unsigned descriptor, combiner::Channels channels,
                            const CombinerSpelling& spelling = kCombinerSpellingGLES);
// Appends one operand of a combiner statement, read with `channels`.
void AddTexOperandSrc(std::ostream& out, int unit, combiner::Channels channels, combiner::Operand operand,
                      combiner::Source source, const CombinerSpelling& spelling = kCombinerSpellingGLES);
