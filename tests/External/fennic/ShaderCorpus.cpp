/*
 * Turns a bare corpus name into a path under KESTO_FENNIC_CORPUS_DIR and then into the file's
 * text.
 */
#include "tests/External/fennic/ShaderCorpus.h"

#include <fstream>
#include <sstream>

std::vector<std::string> ShaderCorpusNames()
{
    return {"structure", "state", "combiners", "programs"};
}

std::string ShaderCorpusPath(const std::string& file)
{
    return std::string(KESTO_FENNIC_CORPUS_DIR) + "/" + file;
}

std::string ReadShaderCorpus(const std::string& name)
{
    // Binary mode keeps carriage returns, which the scanner counts when it numbers lines.
    std::ifstream in(ShaderCorpusPath(name + ".shader"), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ShaderCorpusKeywords()
{
    return {"DIRECTIONAL", "SHADOWS_OFF", "CORPUS_ON", "CORPUS_OFF", "A", "CORPUS_HULL"};
}
