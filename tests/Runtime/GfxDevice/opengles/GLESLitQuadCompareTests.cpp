// The same fixed-function lit quad drawn by the OpenGL ES 2.0 and 3.0 devices (each device's test
// program writes its image, see GLESDeviceTests.cpp) gives images equal within 1 per channel.
#include <gtest/gtest.h>

#include <algorithm> // std::max
#include <cstdlib>   // std::abs
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
std::vector<unsigned char> ReadImage(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST(GLESLitQuad, BothDevicesDrawTheSameImage)
{
    const std::vector<unsigned char> gles2 = ReadImage("lit-quad-gles2.rgba");
    const std::vector<unsigned char> gles3 = ReadImage("lit-quad-gles3.rgba");
    ASSERT_EQ(32u * 32u * 4u, gles2.size()) << "the 2.0 device's image";
    ASSERT_EQ(gles2.size(), gles3.size()) << "the 3.0 device's image";
    int worst = 0;
    size_t lit = 0;
    for (size_t i = 0; i < gles2.size(); ++i)
    {
        worst = std::max(worst, std::abs(gles2[i] - gles3[i]));
        lit += (i % 4 != 3 && gles2[i] != 0) ? 1 : 0;
    }
    EXPECT_LE(worst, 1);
    EXPECT_GT(lit, 0u) << "the quad was drawn";
}
