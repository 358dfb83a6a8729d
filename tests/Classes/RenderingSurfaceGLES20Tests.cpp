// The main display's OpenGL ES surface on a Mesa OpenGL ES 2.0 context: without
// glBlitFramebuffer a rendering resolution below the system size still reaches the presented
// frame, drawn over the whole system buffer.
#include <gtest/gtest.h>

#include <cstring> // strncmp

#include "tests/Classes/RenderingSurfaceGLESTestSupport.h"

namespace
{
using namespace surfacetest;

// Half the system size: the engine's frame, red on its left half and blue on its right, is
// stretched over the presented frame; glBlitFramebuffer (3.0 only) is never called.
TEST_F(SurfaceGLESTest, HalfResolutionOnOpenGLES20ShowsTheEnginesImage)
{
    Make(2);
    const char* version = reinterpret_cast<const char*>(gGL.GetString(GL_VERSION));
    ASSERT_NE(nullptr, version);
    ASSERT_EQ(0, std::strncmp(version, "OpenGL ES 2.", 12)) << version;
    Request(0, kWidth / 2, kHeight / 2);
    KestoDisplaySurfaceGLES& s = Surface();
    ASSERT_NE(0u, s.targetFramebuffer);
    ASSERT_NE(0u, s.targetColorRT);
    for (int frame = 0; frame < 2; ++frame)
    {
        SCOPED_TRACE(frame);
        gBlits.clear();
        {
            EAGLContextSetCurrentAutoRestore guard(s.eaglContext);
            gGL.BindFramebuffer(GL_FRAMEBUFFER, s.targetFramebuffer);
            gGL.Viewport(0, 0, GLsizei(s.targetWidth), GLsizei(s.targetHeight));
            gGL.Enable(GL_SCISSOR_TEST);
            gGL.Scissor(0, 0, GLsizei(s.targetWidth / 2), GLsizei(s.targetHeight));
            gGL.ClearColor(1.0F, 0.0F, 0.0F, 1.0F);
            gGL.Clear(GL_COLOR_BUFFER_BIT);
            gGL.Scissor(GLint(s.targetWidth / 2), 0, GLsizei(s.targetWidth / 2), GLsizei(s.targetHeight));
            gGL.ClearColor(0.0F, 0.0F, 1.0F, 1.0F);
            gGL.Clear(GL_COLOR_BUFFER_BIT);
            gGL.Disable(GL_SCISSOR_TEST);
        }
        PresentDisplay(GetMainDisplay());
        const CAEAGLLayer::Frame& presented = s.eaglLayer->lastPresentedFrame();
        ASSERT_EQ(kWidth, presented.width);
        ASSERT_EQ(kHeight, presented.height);
        // Linear filtering blends the two columns next to the seam; every other pixel is its half's.
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
            {
                if (x >= kWidth / 2 - 2 && x < kWidth / 2 + 2)
                    continue;
                const uint8_t* p = presented.pixel(x, y);
                const bool left = x < kWidth / 2;
                wrong += (p[0] != (left ? 255 : 0) || p[1] != 0 || p[2] != (left ? 0 : 255) || p[3] != 255) ? 1 : 0;
            }
        EXPECT_EQ(0, wrong) << "pixels off their half's colour; (2, 2) is " << int(presented.pixel(2, 2)[0]) << " "
                            << int(presented.pixel(2, 2)[1]) << " " << int(presented.pixel(2, 2)[2]) << " "
                            << int(presented.pixel(2, 2)[3]);
        EXPECT_TRUE(gBlits.empty());
    }
}
} // namespace
