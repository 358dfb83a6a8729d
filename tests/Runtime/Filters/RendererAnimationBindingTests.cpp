// Animation bindings of renderers: which attributes bind (kinds, components, slots) and which do
// not, reference curves swapping a slot's material within the slot count, and material property
// curves writing the renderer's own block while reads fall back to the first material that has
// the property.
#include "tests/Support/RendererTestWorld.h"

#include <string>
#include <vector>

#include "External/fennic/Library/FastPropertyName.h"
#include "Runtime/Animation/GenericAnimationBindingCache.h"
#include "Runtime/Filters/RendererAnimationBinding.h"
#include "Runtime/GfxDevice/Recording/RecordingGfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// Drives the two renderer animation bindings, one for material slots and one for material
// properties, against a recording graphics device. SetUp registers both and fetches them into
// m_Slots and m_Properties. The tests follow one path: an attribute string becomes a
// GenericBinding through GenerateBinding, then a BoundCurve on a renderer through BindValue, and
// values are read and written through that curve. Shaders and materials made by NewMaterial are
// listed in m_Objects, which TearDown destroys after the base teardown and before it unsets the
// device.
class RendererBindings : public RendererWorld
{
protected:
    void SetUp() override
    {
        RendererWorld::SetUp();
        // Shaders need a device to parse for.
        SetGfxDevice(&m_Device);
        if (GetGenericAnimationBindingCache() == nullptr)
            ResetGenericAnimationBindingCacheForTests();
        // The renderer class registers its two bindings when it initialises.
        CleanupRendererAnimationBindingInterface();
        // Cleaning up first gives every test a fresh registration, whatever ran before it. The two
        // lookups below need this call to have happened.
        InitializeRendererAnimationBindingInterface();
        m_Slots = GetGenericAnimationBindingCache()->GetIAnimationBinding(kRendererMaterialSlotBinding);
        m_Properties = GetGenericAnimationBindingCache()->GetIAnimationBinding(kRendererMaterialPropertyBinding);
    }
    void TearDown() override
    {
        RendererWorld::TearDown();
        // Newest first: NewMaterial lists a shader before the material built on it, so walking
        // backwards destroys the material while its shader still exists.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            DestroySingleObject(*it);
        m_Objects.clear();
        // Unset last, because the shaders above are destroyed with the device still in place, and
        // m_Device ends with the fixture while the global pointer would not.
        SetGfxDevice(nullptr);
    }
    // Each call parses a shader of its own, so two materials share nothing. The values passed in
    // replace the shader's defaults, 0.5 for _Cutoff and white for _Color.
    Material* NewMaterial(float cutoff, ColorRGBAf color)
    {
        Shader* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader)));
        shader->Reset();
        shader->SetScript("Shader \"Test/Animated\" { Properties { _Color (\"c\", Color) = (1,1,1,1)"
                          " _Cutoff (\"a\", Float) = 0.5 _MainTex_ST (\"st\", Vector) = (1,1,0,0) }"
                          " SubShader { Pass { } } }");
        m_Objects.push_back(shader);
        Material* material = Material::CreateMaterial(*shader, 0);
        m_Objects.push_back(material);
        material->SetFloat(Fennic::FastPropertyName("_Cutoff"), cutoff);
        material->SetColor(Fennic::FastPropertyName("_Color"), color);
        return material;
    }
    // Runs both binding steps and hands back the value type through the reference. It uses EXPECT
    // rather than ASSERT because a fatal assertion can only return from a void function; the
    // attribute is printed on failure to tell the calls apart.
    BoundCurve Bind(IAnimationBinding& binding, Object& target, const std::string& attribute, bool pptr, int& type)
    {
        GenericBinding generic;
        EXPECT_TRUE(binding.GenerateBinding(attribute, pptr, generic)) << attribute;
        BoundCurve bound;
        type = binding.BindValue(target, generic, bound);
        return bound;
    }

    RecordingGfxDevice m_Device;
    IAnimationBinding* m_Slots = nullptr;
    IAnimationBinding* m_Properties = nullptr;
    std::vector<Object*> m_Objects;
};

TEST_F(RendererBindings, PropertyAttributesBindTheirKindAndComponent)
{
    ASSERT_NE(nullptr, m_Properties);
    struct Case
    {
        const char* attribute;
        bool pptr;
        bool binds;
        int kind, component;
        const char* name;
    };
    // The kind follows from the suffix alone, since no renderer is passed: r or a gives 1, x or z
    // gives 0, no suffix gives 2. An unknown letter, a two-letter suffix, a reference curve or a
    // missing "material." prefix is refused, while an empty property name still binds.
    const Case cases[] = {
        {"material._Color.a", false, true, 1, 3, "_Color"},
        {"material._Color.r", false, true, 1, 0, "_Color"},
        {"material._MainTex_ST.z", false, true, 0, 2, "_MainTex_ST"},
        {"material._MainTex_ST.x", false, true, 0, 0, "_MainTex_ST"},
        {"material._Cutoff", false, true, 2, 0, "_Cutoff"},
        {"material.", false, true, 2, 0, ""},
        {"material._Color.q", false, false, 0, 0, ""},
        {"material._Color.rg", false, false, 0, 0, ""},
        {"material._Cutoff", true, false, 0, 0, ""},
        {"_Color.a", false, false, 0, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        GenericBinding generic;
        EXPECT_EQ(c.binds, m_Properties->GenerateBinding(c.attribute, c.pptr, generic));
        if (!c.binds)
            continue;
        // The attribute packs kind in bits 31-30, component in bits 29-28 and the name hash in the
        // low 28. "_Color.a" has kind 1 and component 3, binary 0111, so its top hex digit is 7;
        // "_Cutoff" has kind 2 and component 0, which gives 8.
        EXPECT_EQ(uint32_t(c.kind), generic.attribute >> 30);
        EXPECT_EQ(uint32_t(c.component), (generic.attribute >> 28) & 3);
        EXPECT_EQ(Fennic::GenerateFastPropertyName28BitHash(c.name), generic.attribute & 0x0FFFFFFF);
    }
}

TEST_F(RendererBindings, SlotCurvesBindOnlyReferenceCurvesAndStayWithinTheSlots)
{
    ASSERT_NE(nullptr, m_Slots);
    struct Case
    {
        const char* attribute;
        bool pptr;
        bool binds;
        uint32_t slot;
    };
    // Slot 2 is accepted without a renderer in sight, so the slot count cannot be checked at this
    // stage; the second half of the test covers that.
    const Case cases[] = {
        {"m_Materials.Array.data[2]", true, true, 2},
        {"m_Materials.Array.data[0]", true, true, 0},
        {"m_Materials.Array.data[2]", false, false, 0},
        {"m_Materials.Array.data[-1]", true, false, 0},
        {"m_Materials.Array.data[3", true, false, 0},
        {"m_Other.Array.data[1]", true, false, 0},
        {"", true, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.attribute);
        GenericBinding generic;
        EXPECT_EQ(c.binds, m_Slots->GenerateBinding(c.attribute, c.pptr, generic));
        if (c.binds)
        {
            EXPECT_EQ(c.slot, generic.attribute);
        }
    }

    Material* a = NewMaterial(0.1F, ColorRGBAf(1, 1, 1, 1));
    Material* b = NewMaterial(0.2F, ColorRGBAf(1, 1, 1, 1));
    TestRenderer* renderer = NewRenderer("renderer", Vector3f::zero);
    renderer->SetMaterialCount(2);
    renderer->SetMaterial(PPtr<Material>(a), 0);
    // Both slots start with the same material, so a write that lands in the wrong slot shows up.
    renderer->SetMaterial(PPtr<Material>(a), 1);
    int type = 0;
    BoundCurve second = Bind(*m_Slots, *renderer, "m_Materials.Array.data[1]", true, type);
    EXPECT_EQ(int(ClassID(Material)), type);
    m_Slots->SetPPtrValue(second, b->GetInstanceID());
    EXPECT_EQ(b, renderer->GetMaterial(1).Resolve());
    EXPECT_EQ(b->GetInstanceID(), m_Slots->GetPPtrValue(second));
    // Slot 2 of a renderer with two slots: nothing changes, and it reads 0.
    BoundCurve third = Bind(*m_Slots, *renderer, "m_Materials.Array.data[2]", true, type);
    m_Slots->SetPPtrValue(third, b->GetInstanceID());
    // The write neither grew the slot list nor was redirected to an existing slot.
    EXPECT_EQ(2, renderer->GetMaterialCount());
    EXPECT_EQ(a, renderer->GetMaterial(0).Resolve());
    EXPECT_EQ(0, m_Slots->GetPPtrValue(third));
    // A slot curve holds a reference, so asking it for a float gives 0 even though the slot is
    // filled.
    EXPECT_EQ(0.0F, m_Slots->GetFloatValue(second));
}

TEST_F(RendererBindings, PropertyCurvesWriteTheRenderersBlockAndReadTheFirstMaterialFirst)
{
    // The two materials differ from each other and from the shader's defaults in both properties,
    // so 0.25 and 0.4 can only have been read from the first one.
    Material* first = NewMaterial(0.25F, ColorRGBAf(0.1F, 0.2F, 0.3F, 0.4F));
    Material* second = NewMaterial(0.75F, ColorRGBAf(0.9F, 0.9F, 0.9F, 0.9F));
    TestRenderer* renderer = NewRenderer("renderer", Vector3f::zero);
    renderer->SetMaterialCount(2);
    renderer->SetMaterial(PPtr<Material>(first), 0);
    renderer->SetMaterial(PPtr<Material>(second), 1);
    int type = 0;
    BoundCurve cutoff = Bind(*m_Properties, *renderer, "material._Cutoff", false, type);
    EXPECT_EQ(kBindFloatValue, type);
    BoundCurve alpha = Bind(*m_Properties, *renderer, "material._Color.a", false, type);
    // Binding works from the name's hash, so a property no material has still yields a curve; the
    // lack of it shows only when reading.
    BoundCurve missing = Bind(*m_Properties, *renderer, "material._NoSuchProperty", false, type);

    // Before any write: the first material's values, not the empty block's.
    EXPECT_FLOAT_EQ(0.25F, m_Properties->GetFloatValue(cutoff));
    EXPECT_FLOAT_EQ(0.4F, m_Properties->GetFloatValue(alpha));
    EXPECT_EQ(0.0F, m_Properties->GetFloatValue(missing));

    const uint32_t hashBefore = renderer->GetCustomPropertiesHash();
    m_Properties->SetFloatValue(cutoff, 0.6F);
    m_Properties->SetFloatValue(alpha, 0.8F);
    m_Properties->SetFloatValue(missing, 1.0F);
    // Once written, the block's value wins over the material's 0.25.
    EXPECT_FLOAT_EQ(0.6F, m_Properties->GetFloatValue(cutoff));
    EXPECT_FLOAT_EQ(0.8F, m_Properties->GetFloatValue(alpha));
    // No explicit ComputeCustomPropertiesHash call is made here, so callers may rely on the hash
    // having moved after a curve write.
    EXPECT_NE(hashBefore, renderer->GetCustomPropertiesHash()) << "the renderer no longer batches with others";
    // The assets stay as they were.
    EXPECT_FLOAT_EQ(0.25F, first->GetFloat(Fennic::FastPropertyName("_Cutoff")));
    EXPECT_FLOAT_EQ(0.4F, first->GetColor(Fennic::FastPropertyName("_Color")).a);
    const MaterialPropertyBlock* block = renderer->GetCustomProperties();
    ASSERT_NE(nullptr, block);
    ColorRGBAf color;
    ASSERT_TRUE(block->GetColor(Fennic::FastPropertyName("_Color"), color));
    // The curve drives one component, yet the block stores a whole colour under the name, so the
    // alpha is looked up through _Color.
    EXPECT_FLOAT_EQ(0.8F, color.a);
}
} // namespace
