#pragma once
// What the writers of the UI package's acceptance scenes share: a scene of rectangle objects under
// one overlay canvas, elements anchored at their parent's lower-left corner with pivot 0, the
// package's script components bound to their classes (their instances take the fields the writer
// sets, written through the engine's script-field transfer), generated sprites and a dynamic font.
#include <fstream>  // the font's bytes
#include <iterator> // istreambuf_iterator
#include <string>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ZedaDurerurod.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/RectTransform.h"
#include "scripting-api/bindings/ScriptingObjects.h"
#include "scripting-api/rendering/Sprite.h"
#include "scripting-api/text/Font.h"
#include "scripting-api/ui/graphics/Image.h"
#include "tests/Acceptance/FixtureWriter.h"
#include "tests/Acceptance/UIGraphicsFixtures.h" // TintBytes, the texels' colours
#include "tools/builders/FontFaceMetrics.h"

namespace accept
{
struct SceneWriter
{
    FixtureScene scene;
    SInt32 pathID = 1;
    GameObject* canvasObject = nullptr;

    GameObject* RectObject(const char* name)
    {
        auto* go = scene.Produce<GameObject>(ClassID(GameObject), pathID++);
        go->SetName(name);
        GameObject::AddComponentInternal(*go, *scene.Produce<RectTransform>(ClassID(RectTransform), pathID++));
        go->SetSelfActive(true);
        return go;
    }
    void Canvas()
    {
        canvasObject = RectObject(kGraphicsCanvasName);
        auto* canvas = scene.Produce<::Canvas>(ClassID(Canvas), pathID++);
        canvas->SetRenderMode(::Canvas::kScreenSpaceOverlay);
        GameObject::AddComponentInternal(*canvasObject, *canvas);
    }
    // An element over (x, y, width, height) of the screen, or of `parent` when one is given, with
    // its canvas renderer.
    GameObject* Element(const std::string& name, float x, float y, float width, float height,
                        GameObject* parent = nullptr)
    {
        GameObject* go = RectObject(name.c_str());
        auto* rt = static_cast<RectTransform*>(go->GetTransformPtr());
        rt->SetParent((parent != nullptr ? parent : canvasObject)->GetTransformPtr(), SetParentOption::KeepLocalPose);
        rt->SetAnchorMin(Vector2f(0, 0));
        rt->SetAnchorMax(Vector2f(0, 0));
        rt->SetPivot(Vector2f(0, 0));
        rt->SetAnchoredPosition(Vector2f(x, y));
        rt->SetSizeDelta(Vector2f(width, height));
        GameObject::AddComponentInternal(*go, *scene.Produce<CanvasRenderer>(ClassID(CanvasRenderer), pathID++));
        return go;
    }
    // The script component of the class on the element, bound, so its instance takes the fields.
    template <class T> T* Graphic(GameObject& go)
    {
        auto* script = scene.Produce<MonoScript>(ClassID(MonoScript), pathID++);
        auto* klass = reinterpret_cast<ScriptingClass*>(T::StaticClass());
        script->Init(klass);
        script->Rebuild(klass);
        auto* behaviour = scene.Produce<ZedaDurerurod>(ClassID(ZedaDurerurod), pathID++);
        GameObject::AddComponentInternal(go, *behaviour);
        behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
        return reinterpret_cast<T*>(behaviour->GetInstance());
    }
    // A texture of the side, each texel the colour `texel(x, y)` gives (RGB bytes, opaque), and a
    // sprite of all of it with the border on every side, at 100 pixels per unit.
    template <class Texel> KestoEngine::Sprite* Sprite(const char* name, int side, float border, Texel texel)
    {
        auto* texture = scene.Produce<Texture2D>(ClassID(Texture2D), pathID++);
        texture->SetName(name);
        texture->InitTexture(side, side, kTexFormatARGB32);
        // Point sampling: the nine slices meet at whole texels, so the bands show their own colours.
        texture->SetFilterMode(kTexFilterNearest);
        uint8_t* p = texture->GetRawImageData();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x, p += 4)
            {
                const TintBytes c = texel(x, y);
                p[0] = 255;
                p[1] = uint8_t(c.r);
                p[2] = uint8_t(c.g);
                p[3] = uint8_t(c.b);
            }
        auto* sprite = scene.Produce<::Sprite>(ClassID(Sprite), pathID++);
        sprite->SetName(name);
        const float s = float(side), h = s * 0.5f;
        sprite->Initialize(Rectf(0, 0, s, s), Vector2f(0, 0), Vector4f(border, border, border, border), 100.0f);
        SpriteRenderData& rd = sprite->GetWritableRenderData();
        rd.texture = texture;
        for (const Vector3f& v : {Vector3f(-h, -h, 0), Vector3f(h, -h, 0), Vector3f(h, h, 0), Vector3f(-h, h, 0)})
            rd.vertices.push_back(SpriteVertex{v * 0.01f, Vector2f(0, 0)});
        rd.indices = {0, 1, 2, 0, 2, 3};
        rd.textureRect = Rectf(0, 0, s, s);
        return static_cast<KestoEngine::Sprite*>(Scripting::ScriptingWrapperFor(sprite));
    }
    // A dynamic font asset on the bytes of the file at its own size: its family, the face's line
    // metrics, its glyph cache texture and a material showing that texture. Null when the file
    // cannot be read.
    KestoEngine::Font* DynamicFont(const char* file, const char* family, int size)
    {
        auto* texture = scene.Produce<Texture2D>(ClassID(Texture2D), pathID++);
        texture->SetName(family);
        auto* material = scene.Produce<Material>(ClassID(Material), pathID++);
        material->SetName(family);
        material->GetSavedProperties().m_TexEnvs[Fennic::FastPropertyName("_MainTex")].m_Texture = texture;
        auto* font = scene.Produce<::Font>(ClassID(Font), pathID++);
        font->SetName(family);
        font->SetTexture(texture);
        font->SetMaterial(material);
        font->SetConvertCase(::Font::kDynamicFont);
        font->SetFontSize(size);
        std::ifstream in(file, std::ios::binary);
        font->GetFontData().assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (font->GetFontData().empty())
            return nullptr;
        font->GetFontNames() = {family};
        builders::SetFaceMetrics(*font, size);
        return static_cast<KestoEngine::Font*>(Scripting::ScriptingWrapperFor(font));
    }
};

inline void PlainImage(KestoEngine::UI::Image& image, KestoEngine::Sprite* sprite, KestoEngine::Color color)
{
    image.m_Sprite = sprite;
    image.m_Type = KestoEngine::UI::Image::Type::Simple;
    image.m_FillCenter = true;
    image.m_FillAmount = 1.0f;
    image.m_FillClockwise = true;
    image.m_Maskable = true;
    image.m_Color = color;
    image.m_EventAlphaThreshold = 0.0f;
}

} // namespace accept
