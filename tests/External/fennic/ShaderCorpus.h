#pragma once
// The project's corpus of shader description texts (tests/External/fennic/corpus), shared by the
// corpus test, the fuzz target's seeds and the benchmark.
#include <string>
#include <vector>

// The corpus files, without their ".shader" extension.
std::vector<std::string> ShaderCorpusNames();
// The path of a file of the corpus folder.
std::string ShaderCorpusPath(const std::string& file);
// The text of a corpus shader; empty when it cannot be read.
std::string ReadShaderCorpus(const std::string& name);
// Every keyword name the corpus uses (the printer needs names for the keyword bits).
std::vector<std::string> ShaderCorpusKeywords();
