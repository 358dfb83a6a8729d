/*
 * Paints flat rectangles into a new texture and wraps it in a material and an atlas on a new game
 * object. The entries are walked twice, first to fill pixels and then to add one sprite each in
 * the same order, so the picture and the sprite list come from the same data. Engine textures
 * reach the script side through their scripting wrappers.
 */
#include "tests/Support/TestAtlas.h"

#include "tests/Support/RegisteredShaders.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Shader.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/gameobjects/GameObject.h"
#include "scripting-api/rendering/Graphics.h"
#include "zunda/UIAtlas.h"

namespace testatlas
{
namespace
{
brask::String* Text(const char* text)
{
    return brask::String::New(text);
}

Texture2D* NewEngineTexture(int32_t width, int32_t height)
{
    auto* texture = static_cast<Texture2D*>(Object::Produce(ClassID(Texture2D)));
    texture->Reset();
    texture->InitTexture(width, height, kTexFormatRGBA32);
    return texture;
}
} // namespace

KestoEngine::Shader* FindOrMakeShader(const char* name)
{
    // Registering comes first so that the script-side lookup by the same name has a shader to
    // find.
    FindOrMakeRegisteredShader(name);
    return KestoEngine::Shader::Find(Text(name));
}

KestoEngine::Texture* MakeTexture(int32_t width, int32_t height)
{
    return static_cast<KestoEngine::Texture*>(Scripting::ScriptingWrapperFor(NewEngineTexture(width, height)));
}

zunda::UIAtlas* MakeAtlas(const char* name, int32_t width, int32_t height, std::initializer_list<Entry> entries,
                          const char* shaderName)
{
    // The explicit vector selects the other overload, which does the work.
    return MakeAtlas(name, width, height, std::vector<Entry>(entries), shaderName);
}

zunda::UIAtlas* MakeAtlas(const char* name, int32_t width, int32_t height, const std::vector<Entry>& entries,
                          const char* shaderName)
{
    Texture2D* texture = NewEngineTexture(width, height);
    uint8_t* pixels = texture->GetRawImageData();
    // Edges are cut to whole pixels and the far edge is left out: x from 2 to 5 fills columns 2, 3
    // and 4. Where rectangles overlap, the later entry's colour stays.
    for (const Entry& e : entries)
    {
        // Image rows run bottom-up; atlas rows top-down.
        for (int32_t y = static_cast<int32_t>(e.outer.yMin()); y < static_cast<int32_t>(e.outer.yMax()); ++y)
            for (int32_t x = static_cast<int32_t>(e.outer.xMin()); x < static_cast<int32_t>(e.outer.xMax()); ++x)
            {
                // Parts outside the texture are not painted, though the sprite below keeps its
                // full rectangle.
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                // Four bytes a pixel, with the row flipped: in a 4 x 4 texture, x = 1, y = 0
                // starts at byte (3 * 4 + 1) * 4 = 52.
                uint8_t* p = pixels + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
                p[0] = e.colour.r;
                p[1] = e.colour.g;
                p[2] = e.colour.b;
                p[3] = e.colour.a;
            }
    }
    KestoEngine::Material* material = KestoEngine::Material::New(FindOrMakeShader(shaderName));
    material->set_name(Text(name));
    material->set_mainTexture(static_cast<KestoEngine::Texture*>(Scripting::ScriptingWrapperFor(texture)));

    zunda::UIAtlas* atlas = KestoEngine::GameObject::New(Text(name))->AddComponent<zunda::UIAtlas>();
    atlas->set_spriteMaterial(material);
    for (const Entry& e : entries)
    {
        zunda::UIAtlas::Sprite* sprite = zunda::UIAtlas::Sprite::New();
        sprite->name = Text(e.name);
        sprite->outer = e.outer;
        sprite->inner = e.inner;
        atlas->get_spriteList()->Add(sprite);
    }
    return atlas;
}
} // namespace testatlas
