// The player's start of the script runtime makes the web classes and encodings known by name.
#include <gtest/gtest.h>

#include "Runtime/Scripting/BraskLoader.h"
#include "stand-ins/brask/BraskApi.h"

namespace
{
TEST(WebScriptingStartUp, ClassesAreFoundByName)
{
    InitializeScriptingBackend();
    BraskDomain* domain = brask_domain_get();
    BraskImage* engine = brask_assembly_get_image(brask_domain_assembly_open(domain, "KestoEngine.dll"));
    BraskImage* corlib = brask_get_corlib();
    struct Case
    {
        BraskImage* image;
        const char* nameSpace;
        const char* name;
    };
    const Case cases[] = {
        {engine, "KestoEngine", "WWWForm"},       {engine, "KestoEngine", "WWWTranscoder"},
        {corlib, "System.Text", "Encoding"},      {corlib, "System.Text", "UTF8Encoding"},
        {corlib, "System.Text", "ASCIIEncoding"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_NE(brask_class_from_name(c.image, c.nameSpace, c.name), nullptr);
    }
}
} // namespace
