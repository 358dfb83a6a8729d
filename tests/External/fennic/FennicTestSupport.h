#pragma once
// Shared by the shader-library tests: a fixture that gives each test a freshly set-up library, and
// textures made directly (they are not entered in the object registry).
#include <memory>

#include <gtest/gtest.h>

#include "External/fennic/Library/fennic.h"
#include "Runtime/Graphics/PlaceholderClasses.h"

class FennicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Fennic::ResetFennicForTests();
        Fennic::InitFennic();
    }
    void TearDown() override { Fennic::ResetFennicForTests(); }
};

// A texture of the given size with the texel size the kinds give it (1 / width, 1 / height).
template <class T = Texture2D> std::unique_ptr<T> MakeTexture(int width, int height)
{
    auto texture = std::make_unique<T>(kMemTexture, kCreateObjectDefault);
    texture->SetGLSize(width, height);
    texture->SetTexelSize(1.0F / width, 1.0F / height);
    return texture;
}
