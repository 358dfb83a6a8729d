// What the graphics device asks of the render textures after its context was lost or rebuilt:
// every one releases its surfaces.
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/BaseClasses/ClassRegistration.h"
#include "Runtime/Graphics/PlaceholderClasses.h"

namespace
{
class TextureReloadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    void TearDown() override
    {
        for (Object* object : m_Objects)
            DestroySingleObject(object);
    }
    template <class T> T* Make()
    {
        T* object = static_cast<T*>(Object::Produce(T::kClassID));
        m_Objects.push_back(object);
        return object;
    }

    std::vector<Object*> m_Objects;
};

TEST_F(TextureReloadTest, ReleaseAllReachesEveryRenderTexture)
{
    RenderTexture* a = Make<RenderTexture>();
    RenderTexture* b = Make<RenderTexture>();
    Make<Texture2D>();
    RenderTexture::ReleaseAll();
    RenderTexture::ReleaseAll();
    EXPECT_EQ(2, a->GetReleaseCount());
    EXPECT_EQ(2, b->GetReleaseCount());
}

} // namespace
