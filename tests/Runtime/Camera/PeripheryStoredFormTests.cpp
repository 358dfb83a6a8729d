// The stored forms of projectors, halos, lens flares, the two layer components, the flare asset
// and the graphics settings: written and read back, against records assembled by hand, with the
// versions and old field names the type trees carry.
#include "tests/Runtime/Camera/PeripheryTestWorld.h"

#include <algorithm>

#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Serialize/AllowNameConversion.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "tests/Support/HandAssembledBytes.h"
#include "tests/Support/TransferBytes.h"

namespace
{
class PeripheryStoredForms : public PeripheryWorld
{
protected:
    static bool EndsWith(const std::vector<UInt8>& bytes, const std::vector<uint8_t>& tail)
    {
        return bytes.size() >= tail.size() && std::equal(tail.begin(), tail.end(), bytes.end() - tail.size());
    }
    static std::vector<UInt8> Replace(const std::vector<UInt8>& bytes, size_t tailSize,
                                      const std::vector<uint8_t>& tail)
    {
        std::vector<UInt8> out(bytes.begin(), bytes.end() - tailSize);
        out.insert(out.end(), tail.begin(), tail.end());
        return out;
    }
};

std::vector<uint8_t> ProjectorFields(float nearClip, float farClip, float fov, float aspect, bool ortho, float size,
                                     uint32_t ignore)
{
    std::vector<uint8_t> bytes;
    PutFloat(bytes, nearClip);
    PutFloat(bytes, farClip);
    PutFloat(bytes, fov);
    PutFloat(bytes, aspect);
    bytes.push_back(ortho ? 1 : 0);
    bytes.insert(bytes.end(), 3, 0);
    PutFloat(bytes, size);
    PutInt(bytes, 0);
    PutInt(bytes, 0);
    PutInt(bytes, int32_t(ignore));
    return bytes;
}

TEST_F(PeripheryStoredForms, ProjectorRoundTripsReadsAHandAssembledRecordAndNamesItsOldFields)
{
    Projector* written = Make<Projector>();
    written->Reset();
    const std::vector<UInt8> bytes = WriteToBytes(*written);
    const std::vector<uint8_t> defaults = ProjectorFields(0.1F, 100.0F, 60.0F, 1.0F, false, 10.0F, 0);
    EXPECT_TRUE(EndsWith(bytes, defaults)) << "the fields follow the behaviour's in order";

    Projector* read = Make<Projector>();
    ReadBackFromBytes(*read,
                      Replace(bytes, defaults.size(), ProjectorFields(0.5F, 20.0F, 30.0F, 2.0F, true, 4.0F, 96)));
    EXPECT_FLOAT_EQ(0.5F, read->GetNearClipPlane());
    EXPECT_FLOAT_EQ(20.0F, read->GetFarClipPlane());
    EXPECT_FLOAT_EQ(30.0F, read->GetFieldOfView());
    EXPECT_FLOAT_EQ(2.0F, read->GetAspectRatio());
    EXPECT_TRUE(read->GetOrthographic());
    EXPECT_FLOAT_EQ(4.0F, read->GetOrthographicSize());
    EXPECT_EQ(96u, read->GetIgnoreLayers());

    TypeTree tree;
    GenerateTypeTree(*written, &tree);
    EXPECT_EQ(2, tree.m_Version);
    const TypeTree* material = tree.FindChild("m_Material");
    ASSERT_NE(nullptr, material);
    EXPECT_EQ(0x800, material->m_MetaFlag & 0x800);
    if (GetAllowNameConversions() == nullptr)
        InitializeAllowNameConversions();
    Projector::InitializeClass();
    const AllowNameConversions::OldNames* ortho = GetAllowNameConversions()->Find("Projector", "m_Orthographic");
    const AllowNameConversions::OldNames* size = GetAllowNameConversions()->Find("Projector", "m_OrthographicSize");
    ASSERT_NE(nullptr, ortho);
    ASSERT_NE(nullptr, size);
    EXPECT_EQ(1u, ortho->count("m_IsOrthoGraphic"));
    EXPECT_EQ(1u, size->count("m_OrthoGraphicSize"));
}

TEST_F(PeripheryStoredForms, HaloAndLensFlareRoundTripAndReadHandAssembledRecords)
{
    Halo* halo = Make<Halo>();
    halo->Reset();
    std::vector<UInt8> bytes = WriteToBytes(*halo);
    std::vector<uint8_t> fields;
    PutInt(fields, int32_t(ColorRGBA32(128, 128, 128, 255).GetUInt32()));
    PutFloat(fields, 5.0F);
    EXPECT_TRUE(EndsWith(bytes, fields));
    std::vector<uint8_t> other;
    PutInt(other, int32_t(ColorRGBA32(1, 2, 3, 4).GetUInt32()));
    PutFloat(other, 0.25F);
    Halo* haloRead = Make<Halo>();
    ReadBackFromBytes(*haloRead, Replace(bytes, fields.size(), other));
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), haloRead->GetColor());
    EXPECT_FLOAT_EQ(0.25F, haloRead->GetSize());
    TypeTree haloTree;
    GenerateTypeTree(*halo, &haloTree);
    const TypeTree* color = haloTree.FindChild("m_Color");
    ASSERT_NE(nullptr, color);
    EXPECT_EQ("ColorRGBA", color->m_Type);
    EXPECT_EQ(2, color->m_Version);

    LensFlare* lens = Make<LensFlare>();
    lens->Reset();
    bytes = WriteToBytes(*lens);
    auto lensFields = [](float r, float brightness, float fade, uint32_t ignore, bool directional) {
        std::vector<uint8_t> f;
        PutInt(f, 0);
        PutInt(f, 0);
        PutFloat(f, r);
        PutFloat(f, 1.0F);
        PutFloat(f, 1.0F);
        PutFloat(f, 0.0F);
        PutFloat(f, brightness);
        PutFloat(f, fade);
        PutInt(f, int32_t(ignore));
        f.push_back(directional ? 1 : 0);
        return f;
    };
    const std::vector<uint8_t> lensDefaults = lensFields(1.0F, 1.0F, 3.0F, 6, false);
    // The last field is one byte; the object's end may pad it.
    const size_t padding = bytes.size() % 4 == 0 && !EndsWith(bytes, lensDefaults) ? 3 : 0;
    const std::vector<UInt8> unpadded(bytes.begin(), bytes.end() - padding);
    EXPECT_TRUE(EndsWith(unpadded, lensDefaults));
    LensFlare* lensRead = Make<LensFlare>();
    std::vector<uint8_t> changed = lensFields(0.5F, 2.0F, 6.0F, 1, true);
    changed.insert(changed.end(), padding, 0);
    ReadBackFromBytes(*lensRead, Replace(bytes, lensDefaults.size() + padding, changed));
    EXPECT_FLOAT_EQ(0.5F, lensRead->GetColor().r);
    EXPECT_FLOAT_EQ(2.0F, lensRead->GetBrightness());
    EXPECT_FLOAT_EQ(6.0F, lensRead->GetFadeSpeed());
    EXPECT_EQ(1u, lensRead->GetIgnoreLayers());
    EXPECT_TRUE(lensRead->GetDirectional());
}

TEST_F(PeripheryStoredForms, TheLayerComponentsStoreOnlyTheBehaviour)
{
    Halo* halo = Make<Halo>();
    halo->Reset();
    const size_t behaviourSize = WriteToBytes(*halo).size() - 8; // without colour and size
    for (int classID : {ClassID(FlareLayer), ClassID(HaloLayer)})
    {
        Behaviour* layer = static_cast<Behaviour*>(Object::Produce(classID));
        layer->Reset();
        layer->SetEnabled(false);
        const std::vector<UInt8> bytes = WriteToBytes(*layer);
        EXPECT_EQ(behaviourSize, bytes.size()) << classID;
        Behaviour* read = static_cast<Behaviour*>(Object::Produce(classID));
        ReadBackFromBytes(*read, bytes);
        EXPECT_FALSE(read->GetEnabled()) << classID;
    }
}

TEST_F(PeripheryStoredForms, TheFlareAssetRoundTripsAndReadsAHandAssembledRecord)
{
    Flare* flare = Make<Flare>();
    flare->Reset();
    flare->SetName("Sun");
    flare->SetTextureLayout(4);
    Flare::FlareElement second;
    second.m_ImageIndex = 7;
    second.m_Position = 1.5F;
    second.m_Size = 3.0F;
    second.m_Color = ColorRGBAf(0.25F, 0.5F, 0.75F, 1.0F);
    second.m_UseLightColor = false;
    second.m_Rotate = true;
    second.m_Zoom = false;
    second.m_Fade = false;
    flare->GetElements().push_back(second);
    flare->SetUseFog(false);
    const std::vector<UInt8> bytes = WriteToBytes(*flare);

    std::vector<uint8_t> record;
    PutAlignedString(record, "Sun");
    PutInt(record, 0);
    PutInt(record, 0);
    PutInt(record, 4);
    PutInt(record, 2);
    auto putElement = [&](uint32_t image, float position, float size, ColorRGBAf c, bool a, bool b, bool z, bool f) {
        PutInt(record, int32_t(image));
        PutFloat(record, position);
        PutFloat(record, size);
        PutFloat(record, c.r);
        PutFloat(record, c.g);
        PutFloat(record, c.b);
        PutFloat(record, c.a);
        for (bool flag : {a, b, z, f})
            record.push_back(flag ? 1 : 0);
    };
    putElement(0, 0.0F, 0.5F, ColorRGBAf(1, 1, 1, 0), true, false, true, true);
    putElement(7, 1.5F, 3.0F, ColorRGBAf(0.25F, 0.5F, 0.75F, 1.0F), false, true, false, false);
    record.push_back(0); // no fog
    const std::vector<UInt8> unpadded(bytes.begin(), bytes.begin() + std::min(bytes.size(), record.size()));
    EXPECT_EQ(record, std::vector<uint8_t>(unpadded.begin(), unpadded.end()));

    std::vector<uint8_t> handMade = record;
    handMade[handMade.size() - 1] = 1;
    handMade.resize(bytes.size(), 0);
    Flare* read = Make<Flare>();
    ReadBackFromBytes(*read, handMade);
    read->AwakeFromLoad(kDidLoadFromDisk);
    EXPECT_STREQ("Sun", read->GetName());
    EXPECT_EQ(4, read->GetTextureLayout());
    ASSERT_EQ(2u, read->GetElements().size());
    const Flare::FlareElement& e = read->GetElements()[1];
    EXPECT_EQ(7u, e.m_ImageIndex);
    EXPECT_FLOAT_EQ(1.5F, e.m_Position);
    EXPECT_FLOAT_EQ(0.75F, e.m_Color.b);
    EXPECT_TRUE(e.m_Rotate);
    EXPECT_FALSE(e.m_Fade);
    EXPECT_TRUE(read->GetUseFog());
    EXPECT_EQ(-1.0F, read->GetHalfTexel().x) << "awake resets the half-texel cache";
}

TEST_F(PeripheryStoredForms, GraphicsSettingsWithAnEmptyShaderListAreVersion2WithACountOf0)
{
    GraphicsSettings* settings = Make<GraphicsSettings>();
    const std::vector<UInt8> bytes = WriteToBytes(*settings);
    std::vector<uint8_t> count;
    PutInt(count, 0);
    EXPECT_TRUE(EndsWith(bytes, count));
    GraphicsSettings* read = Make<GraphicsSettings>();
    read->GetAlwaysIncludedShaders().push_back(PPtr<Shader>::FromInstanceID(5));
    ReadBackFromBytes(*read, bytes);
    EXPECT_TRUE(read->GetAlwaysIncludedShaders().empty());
    TypeTree tree;
    GenerateTypeTree(*settings, &tree);
    EXPECT_EQ(2, tree.m_Version);
    const TypeTree* list = tree.FindChild("m_AlwaysIncludedShaders");
    ASSERT_NE(nullptr, list);
    EXPECT_EQ("vector", list->m_Type);

    // Two references read back in order.
    std::vector<uint8_t> two(bytes.begin(), bytes.end() - 4);
    PutInt(two, 2);
    for (int i = 0; i < 2; ++i)
    {
        PutInt(two, 0);
        PutInt(two, 0);
    }
    ReadBackFromBytes(*read, two);
    EXPECT_EQ(2u, read->GetAlwaysIncludedShaders().size());
}
} // namespace
