// The corpus of shader texts under corpus/: each parses (for OpenGL ES 2.0, so platform filters act)
// to the canonical dump beside it, and printing the tree and parsing the print gives the same dump.
// KESTO_WRITE_FENNIC_DUMPS=1 rewrites the expected dumps (review the difference before keeping it).
#include <cstdlib>
#include <set>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "External/fennic/Library/SLParserSupport.h"
#include "tests/External/fennic/ShaderCorpus.h"
#include "tests/External/fennic/ShaderParserTestSupport.h"
#include "tests/External/fennic/ShaderTextTools.h"

namespace
{
// A file that cannot be opened gives an empty string, so a missing dump is compared as an empty
// one.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Messages follow the tree, one per line as kind, line and text, such as "warning 2 mind this", so
// the expected dumps pin them too.
std::string DumpWithErrors(const ParseResult& r)
{
    std::string s = r.shader != nullptr ? shadertext::Dump(*r.shader) : "no tree\n";
    for (const auto& e : r.errors.GetErrors())
        s += (e.warning ? "warning " : "error ") + std::to_string(e.line) + " " + e.message + "\n";
    return s;
}

using ShaderCorpusTest = ShaderParserTest;

// At namespace scope because the observer is a plain function with no argument that could carry
// the set.
std::set<int> s_Reduced;
void RecordRule(int rule)
{
    s_Reduced.insert(rule);
}

TEST_F(ShaderCorpusTest, TogetherUsesEveryGrammarRule)
{
    s_Reduced.clear();
    Fennic::SetParserReduceObserver(RecordRule);
    for (const std::string& name : ShaderCorpusNames())
    {
        ParseResult r;
        ParseText(ReadShaderCorpus(name), r, kTestRendererGLES20);
        // EXPECT and not ASSERT: leaving the test here would skip the reset below and keep the
        // observer installed for later tests.
        EXPECT_NE(nullptr, r.shader) << name;
    }
    Fennic::SetParserReduceObserver(nullptr);
    std::vector<int> missing;
    // Rule 0 of bison's report is the $accept rule it adds itself, which ends the parse instead of
    // being reduced.
    for (int rule = 1; rule < Fennic::GetParserRuleCount(); ++rule)
        if (s_Reduced.count(rule) == 0)
            missing.push_back(rule);
    EXPECT_EQ(std::vector<int>(), missing) << "rules no corpus text uses (numbers of bison's report)";
}

TEST_F(ShaderCorpusTest, ParsesToTheExpectedDumpsAndPrintsBack)
{
    // The variable's presence alone counts; a value of 0 writes as well.
    const bool write = std::getenv("KESTO_WRITE_FENNIC_DUMPS") != nullptr;
    for (const std::string& name : ShaderCorpusNames())
    {
        SCOPED_TRACE(name);
        const std::string text = ReadShaderCorpus(name);
        ASSERT_FALSE(text.empty());
        ParseResult r;
        ParseText(text, r, kTestRendererGLES20);
        ASSERT_NE(nullptr, r.shader);
        const std::string dump = DumpWithErrors(r);
        const std::string expectedPath = ShaderCorpusPath(name + ".dump");
        // The temporary stream closes at the end of this statement, so the read below sees the
        // whole new dump.
        if (write)
            std::ofstream(expectedPath, std::ios::binary) << dump;
        EXPECT_EQ(ReadFile(expectedPath), dump);

        const std::string printed = shadertext::Print(*r.shader, ShaderCorpusKeywords());
        ParseResult again;
        ParseText(printed, again, kTestRendererGLES20);
        ASSERT_NE(nullptr, again.shader) << printed << DumpWithErrors(again);
        // Only the trees are compared, since the first parse may carry messages that the printed
        // text does not repeat.
        EXPECT_EQ(shadertext::Dump(*r.shader), shadertext::Dump(*again.shader)) << printed;
        EXPECT_TRUE(again.errors.IsEmpty()) << DumpWithErrors(again);
    }
}
} // namespace
