#pragma once
// Test tools for the shader description language: a canonical dump of a parse tree (one line per
// record, every field, property and tag names as text) and a printer that writes a tree back as
// description text which parses to the same dump.
#include <string>
#include <vector>

namespace Fennic
{
struct ParserShader;
}

namespace shadertext
{
std::string Dump(const Fennic::ParserShader& shader);

// `keywordNames`: names that may stand behind the keyword bits of the sub-programs (the tree keeps
// bits only); a bit no name explains is dropped.
std::string Print(const Fennic::ParserShader& shader, const std::vector<std::string>& keywordNames);

// A float written so that the scanner reads back the same value: no exponent, shortest form.
std::string NumberText(float v);
} // namespace shadertext
