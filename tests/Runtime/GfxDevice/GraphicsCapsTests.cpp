// The capability record: the derived deferred-lighting flag, the whole-word extension search and
// the extension list kept from the context.
#include <string>

#include <gtest/gtest.h>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "stand-ins/uikit/gl/GLFunctions.h"

TEST(FindGLExtension, MatchesWholeNamesOnly)
{
    struct Case
    {
        const char* list;
        const char* name;
        bool found;
    };
    // The search has to go on after a rejected occurrence: in the second row the name first turns
    // up as the start of the "_linear" one and is only accepted at the end of the list. A name
    // containing a space is refused even when the list holds exactly that text, and an empty or
    // null argument finds nothing.
    const Case cases[] = {
        {"GL_OES_texture_half_float_linear", "GL_OES_texture_half_float", false},
        {"GL_OES_texture_half_float_linear GL_OES_texture_half_float", "GL_OES_texture_half_float", true},
        {"GL_OES_texture_half_float GL_OES_texture_half_float_linear", "GL_OES_texture_half_float", true},
        {"GL_A GL_B", "GL_A", true},
        {"GL_A GL_B", "GL_B", true},
        {"GL_XGL_A GL_B", "GL_A", false},
        // An occurrence right after a rejected one is inside the same word.
        {"GL_AGL_A", "GL_A", false},
        {"GL_A_GL_A", "GL_A", false},
        {"GL_A GL_B", "GL_A GL_B", false},
        {"GL_A", "", false},
        {"", "GL_A", false},
        {nullptr, "GL_A", false},
        {"GL_A", nullptr, false},
    };
    for (const Case& c : cases)
    {
        // A std::string must not be built from a null pointer, so the null rows are given a
        // printable text.
        SCOPED_TRACE(std::string(c.list != nullptr ? c.list : "(null)") + " / " +
                     (c.name != nullptr ? c.name : "(null)"));
        EXPECT_EQ(c.found, FindGLExtension(c.list, c.name));
    }
}

TEST(GraphicsCaps, DeferredLightingNeedsRenderTargetsStencilAndMemory)
{
    struct Case
    {
        const char* what;
        int memoryMB;
        bool depthFormat;
        int shaderLevel;
        bool deferred;
    };
    // The memory limit is inclusive, 450 passing and 449 failing, and zero means unknown and does
    // not block the flag. Each failing row spoils a single condition, so it shows that this
    // condition alone is enough to refuse.
    const Case cases[] = {
        {"449 MB", 449, true, 30, false},           {"450 MB", 450, true, 30, true},
        {"unknown memory", 0, true, 30, true},      {"no depth render textures", 1024, false, 30, false},
        {"shader level 20", 1024, true, 20, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        GraphicsCaps caps;
        caps.shaderCaps = c.shaderLevel;
        caps.hasRenderToTexture = true;
        caps.supportsRenderTextureFormat[kRTFormatDepth] = c.depthFormat;
        caps.hasRenderTargetStencil = true;
        caps.hasStencil = true;
        // Derives the flag from the fields set above, so it has to come after them.
        caps.SharedCapsPostInitialize(c.memoryMB);
        EXPECT_EQ(c.deferred, caps.hasPrePassRenderLoop);
    }
    GraphicsCaps defaults;
    defaults.SharedCapsPostInitialize(1024);
    EXPECT_FALSE(defaults.hasPrePassRenderLoop) << "the defaults promise no render textures";
    EXPECT_TRUE(GraphicsCaps::CheckGPUSupported().empty());
}

namespace
{
const char* s_DriverExtensions = nullptr;
const GLubyte* GL_APIENTRY FakeGetString(GLenum)
{
    // Answers each query with the current list, whichever name is asked for; null plays a context
    // that has no list yet.
    return reinterpret_cast<const GLubyte*>(s_DriverExtensions);
}
} // namespace

TEST(QueryExtension, KeepsACopyOfTheFirstListTheContextGives)
{
    // The function table is global: it is saved whole and put back at the end. The reset below
    // drops a list kept by an earlier test, which would otherwise answer in place of the fake.
    const GLFunctions saved = gGL;
    gGL.GetString = &FakeGetString;
    ResetQueriedExtensions();

    s_DriverExtensions = nullptr;
    EXPECT_FALSE(QueryExtension("GL_OES_depth24")) << "no list yet";
    std::string driver = "GL_OES_depth24 GL_EXT_discard_framebuffer";
    s_DriverExtensions = driver.c_str();
    EXPECT_TRUE(QueryExtension("GL_OES_depth24")) << "asked again once the context has a list";
    // Overwrites the very string the first list was read from. The extension asked for next is
    // only in the old text, so a kept pointer would miss it.
    driver = "GL_OES_packed_depth_stencil";
    s_DriverExtensions = driver.c_str();
    EXPECT_TRUE(QueryExtension("GL_EXT_discard_framebuffer")) << "the kept copy answers";
    ResetQueriedExtensions();
    EXPECT_TRUE(QueryExtension("GL_OES_packed_depth_stencil")) << "a new context is read again";

    // Forgets the fake's list as well, so that later tests do not get answers from it.
    ResetQueriedExtensions();
    gGL = saved;
}
