#pragma once
// Scenes of rectangle objects under one overlay canvas, as the sample scenes and the UI package's
// acceptance fixtures write them: elements anchored at their parent's lower-left corner with pivot
// 0, the package's script components bound to their classes (their instances take the fields the
// writer sets, written through the engine's script-field transfer), generated sprites and a
// dynamic font. `Scene` is what produces the objects under their path ids: a fixture scene, or a
// content build (`builders::FileBuild&`).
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
#include "tools/builders/FontFaceMetrics.h"
#include "tools/builders/ScriptClasses.h"

namespace content
{
template <class Scene> struct CanvasSceneWriter
{
    Scene scene;
    SInt32 pathID = 1;
    GameObject* canvasObject = nullptr;

    // A new object of the class under the next path id.
    template <class T> T* Make(int classID) { return static_cast<T*>(scene.Produce(classID, pathID++)); }

    GameObject* RectObject(const char* name)
    {
        auto* go = Make<GameObject>(ClassID(GameObject));
        go->SetName(name);
        GameObject::AddComponentInternal(*go, *Make<RectTransform>(ClassID(RectTransform)));
        go->SetSelfActive(true);
        return go;
    }
    void Canvas(const char* name)
    {
        canvasObject = RectObject(name);
        auto* canvas = Make<::Canvas>(ClassID(Canvas));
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
        GameObject::AddComponentInternal(*go, *Make<CanvasRenderer>(ClassID(CanvasRenderer)));
        return go;
    }
    // The script component of the class on the element, bound, so its instance takes the fields.
    template <class T> T* Graphic(GameObject& go)
    {
        auto* script = Make<MonoScript>(ClassID(MonoScript));
        ScriptingClass* klass = builders::ScriptClassOf<T>();
        script->Init(klass);
        script->Rebuild(klass);
        auto* behaviour = Make<ZedaDurerurod>(ClassID(ZedaDurerurod));
        GameObject::AddComponentInternal(go, *behaviour);
        behaviour->SetScript(PPtr<MonoScript>(script), nullptr);
        return reinterpret_cast<T*>(behaviour->GetInstance());
    }
    // A texture of the side, each texel the colour `texel(x, y)` gives (its r, g and b bytes, opaque), and a
    // sprite of all of it with the border on every side, at 100 pixels per unit.
    template <class Texel> KestoEngine::Sprite* Sprite(const char* name, int side, float border, Texel texel)
    {
        auto* texture = Make<Texture2D>(ClassID(Texture2D));
        texture->SetName(name);
        texture->InitTexture(side, side, kTexFormatARGB32);
        // Point sampling: the nine slices meet at whole texels, so the bands show their own colours.
        texture->SetFilterMode(kTexFilterNearest);
        uint8_t* p = texture->GetRawImageData();
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x, p += 4)
            {
                const auto c = texel(x, y);
                p[0] = 255;
                p[1] = uint8_t(c.r);
                p[2] = uint8_t(c.g);
                p[3] = uint8_t(c.b);
            }
        auto* sprite = Make<::Sprite>(ClassID(Sprite));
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
        auto* texture = Make<Texture2D>(ClassID(Texture2D));
        texture->SetName(family);
        auto* material = Make<Material>(ClassID(Material));
        material->SetName(family);
        material->GetSavedProperties().m_TexEnvs[Fennic::FastPropertyName("_MainTex")].m_Texture = texture;
        auto* font = Make<::Font>(ClassID(Font));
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

// A simple image of the whole sprite in `color`, its centre filled.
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
} // namespace content
