// Native value classes in script fields: GUIStyle and RectOffset layouts, converters that fill or
// create the script objects, and collections of native values.
#include <gtest/gtest.h>

#include "Runtime/Graphics/PlaceholderClasses.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Serialize/SerializationCaching.h"
#include "Runtime/Serialize/TransferFunctions/ProxyTransfer.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryRead.h"
#include "Runtime/Serialize/TransferFunctions/StreamedBinaryWrite.h"
#include "tests/Runtime/Mono/Serialization/NativeValueTestSupport.h"
#include "tests/Runtime/Mono/Serialization/ScriptFieldStreams.h"
#include "tests/Support/HandAssembledBytes.h"

using namespace FieldProbes;

namespace
{
// Adds nothing to the base fixture and only groups these tests under a name of their own.
class NativeValueFields : public ScriptFieldTest
{
};

// Calls the value's own Transfer with no script object in between, so the bytes hold the native
// layout alone.
template <class T> std::vector<uint8_t> WriteNative(T& value)
{
    return FieldTest::WriteImage([&](StreamedBinaryWrite<false>& write) { value.Transfer(write); });
}

// Reads into the value the caller passes, so whatever it held before is overwritten field by
// field.
template <class T> void ReadNative(T& value, const std::vector<uint8_t>& bytes)
{
    FieldTest::ReadImage(bytes, [&](StreamedBinaryRead<false>& read) { value.Transfer(read); });
}

::GUIStyle SampleStyle()
{
    ::GUIStyle style;
    // Six characters are not a multiple of four, so the writer has to pad after them. A name of
    // four or eight characters would leave the alignment untested.
    style.m_Name = "button";
    for (int i = 0; i < kGUIStyleStateCount; ++i)
    {
        // Each state gets an id and a red value of its own, for example 103 and 0.3 for state 3,
        // so two states written in the wrong order change the bytes.
        style.m_States[i].background.SetInstanceID(100 + i);
        style.m_States[i].textColor = ColorRGBAf(0.1F * i, 0.5F, 1.0F, 0.25F);
    }
    // The sixteen sides all differ, so a swapped side or a swapped offset shows. The padding is
    // negative to cover signed values.
    style.m_Border = {1, 2, 3, 4};
    style.m_Margin = {5, 6, 7, 8};
    style.m_Padding = {-1, -2, -3, -4};
    style.m_Overflow = {9, 10, 11, 12};
    style.m_Font.SetInstanceID(200);
    style.m_FontSize = 14;
    style.m_FontStyle = 1;
    style.m_Alignment = 4;
    // The two bools of this pair differ, as do the two stretch flags below, so exchanging
    // neighbours does not go unnoticed.
    style.m_WordWrap = true;
    style.m_RichText = false;
    style.m_TextClipping = 1;
    style.m_ImagePosition = 2;
    style.m_ContentOffset = Vector2f(1.5F, -2.5F);
    style.m_FixedWidth = 64.0F;
    style.m_FixedHeight = 32.0F;
    style.m_StretchWidth = false;
    style.m_StretchHeight = true;
    return style;
}
} // namespace

// Compares with bytes built by hand before reading back, because a mistake shared by writing and
// reading would cancel out in a round trip. With 8 states the image has 320 bytes: 12 for the
// name, 192 for the states, 64 for the offsets, 8 for the font and 44 for the rest.
TEST_F(NativeValueFields, GUIStyleLayoutIsByteExactAndReadsBackEqual)
{
    ::GUIStyle style = SampleStyle();
    const std::vector<uint8_t> bytes = WriteNative(style);

    // Built by hand from the layout: name (count, bytes, align), 8 states (reference as instance id
    // and 4 skipped bytes in an in-memory image, then four floats), 4 offsets, font, three ints, two
    // bools and align, two ints, two floats of the offset, two sizes, two bools and align.
    std::vector<uint8_t> expected;
    PutInt(expected, 6);
    for (char c : std::string("button"))
        expected.push_back((uint8_t)c);
    // The count takes 4 bytes and the text 6, so two zero bytes bring the position from 10 to 12.
    expected.push_back(0);
    expected.push_back(0);
    for (int i = 0; i < kGUIStyleStateCount; ++i)
    {
        PutInt(expected, 100 + i);
        PutInt(expected, 0);
        // The product is written just as in SampleStyle. The comparison is on bits, so a rounded
        // literal such as 0.3F could differ from 0.1F * 3 in the last place.
        PutFloat(expected, 0.1F * i);
        PutFloat(expected, 0.5F);
        PutFloat(expected, 1.0F);
        PutFloat(expected, 0.25F);
    }
    // Border, margin, padding and overflow follow each other without gaps, each as left, right,
    // top and bottom.
    for (int v : {1, 2, 3, 4, 5, 6, 7, 8, -1, -2, -3, -4, 9, 10, 11, 12})
        PutInt(expected, v);
    PutInt(expected, 200);
    PutInt(expected, 0);
    PutInt(expected, 14);
    PutInt(expected, 1);
    PutInt(expected, 4);
    // Word wrap is 1 and rich text is 0, one byte each. The two zeros after them are padding up to
    // the next multiple of four.
    expected.insert(expected.end(), {1, 0, 0, 0});
    PutInt(expected, 1);
    PutInt(expected, 2);
    PutFloat(expected, 1.5F);
    PutFloat(expected, -2.5F);
    PutFloat(expected, 64.0F);
    PutFloat(expected, 32.0F);
    // Stretch width is 0 and stretch height is 1, again followed by two bytes of padding that end
    // the image on a multiple of four.
    expected.insert(expected.end(), {0, 1, 0, 0});
    EXPECT_EQ(expected, bytes);

    ::GUIStyle back;
    ReadNative(back, bytes);
    // The new style starts with default values, so equality here means that reading restored each
    // field the comparison covers.
    EXPECT_TRUE(back == style);
}

TEST_F(NativeValueFields, GUIStyleAndRectOffsetTypeTreesFollowTheirLayouts)
{
    ::GUIStyle style;
    TypeTree tree;
    ProxyTransfer proxy(tree, 0, nullptr, 0);
    // The native Transfer describes only the members, so the node they hang under is opened and
    // closed by hand here.
    proxy.BeginTransfer("m_Style", "GUIStyle", nullptr, 0);
    style.Transfer(proxy);
    proxy.EndTransfer();

    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name + ":" + child.m_Type);
    // Name and type are joined into one text and compared in order, because the order of the nodes
    // is the order of the bytes. Moving, renaming or retyping a member in Transfer fails here.
    EXPECT_EQ((std::vector<std::string>{"m_Name:string",
                                        "m_Normal:GUIStyleState",
                                        "m_Hover:GUIStyleState",
                                        "m_Active:GUIStyleState",
                                        "m_Focused:GUIStyleState",
                                        "m_OnNormal:GUIStyleState",
                                        "m_OnHover:GUIStyleState",
                                        "m_OnActive:GUIStyleState",
                                        "m_OnFocused:GUIStyleState",
                                        "m_Border:RectOffset",
                                        "m_Margin:RectOffset",
                                        "m_Padding:RectOffset",
                                        "m_Overflow:RectOffset",
                                        "m_Font:PPtr<Font>",
                                        "m_FontSize:int",
                                        "m_FontStyle:int",
                                        "m_Alignment:int",
                                        "m_WordWrap:bool",
                                        "m_RichText:bool",
                                        "m_TextClipping:int",
                                        "m_ImagePosition:int",
                                        "m_ContentOffset:Vector2f",
                                        "m_FixedWidth:float",
                                        "m_FixedHeight:float",
                                        "m_StretchWidth:bool",
                                        "m_StretchHeight:bool"}),
              names);

    const TypeTree& name = Child(tree, "m_Name");
    // The string is aligned twice, once on its inner array and once on the node itself. After the
    // first the position is already a multiple of four, so the second adds no bytes, but both
    // flags belong to the tree.
    EXPECT_NE(0u, name.m_MetaFlag & 0x4000) << "the second alignment, after the string";
    EXPECT_NE(0u, Child(name, "Array").m_MetaFlag & 0x4000) << "the string's own alignment";
    EXPECT_EQ(1u, Child(name, "Array").m_MetaFlag & 1u);
    const TypeTree& normal = Child(tree, "m_Normal");
    EXPECT_EQ("PPtr<Texture2D>", Child(normal, "m_Background").m_Type);
    // This agrees with the byte test, where a reference takes two four-byte halves.
    EXPECT_EQ(8, Child(normal, "m_Background").m_ByteSize);
    EXPECT_EQ("ColorRGBA", Child(normal, "m_TextColor").m_Type);
    EXPECT_EQ(1u, Child(Child(normal, "m_TextColor"), "a").m_MetaFlag);
    const TypeTree& border = Child(tree, "m_Border");
    // Four sides of four bytes each.
    EXPECT_EQ(16, border.m_ByteSize);
    std::vector<std::string> sides;
    for (const TypeTree& child : border.m_Children)
        sides.push_back(child.m_Name + ":" + child.m_Type);
    EXPECT_EQ((std::vector<std::string>{"m_Left:int", "m_Right:int", "m_Top:int", "m_Bottom:int"}), sides);
    EXPECT_EQ(0u, border.m_MetaFlag);
    // Alignment comes after a pair of bools, so the flag sits on the second of the two. That is
    // why m_WordWrap lacks it, and why the byte test has both bools together before the padding.
    EXPECT_NE(0u, Child(tree, "m_RichText").m_MetaFlag & 0x4000);
    EXPECT_EQ(0u, Child(tree, "m_WordWrap").m_MetaFlag & 0x4000);
    EXPECT_NE(0u, Child(tree, "m_StretchHeight").m_MetaFlag & 0x4000);
    EXPECT_EQ(0x200000u, Child(tree, "m_ContentOffset").m_MetaFlag);
}

TEST_F(NativeValueFields, NativeValueFieldsRoundTripAndReadingFillsExistingObjectsInPlace)
{
    // The written style's font and normal background are real objects.
    Object* font = NewEngineObject(ClassID(Font));
    // Both objects must really exist, since the end of the test compares the script handles with
    // their wrappers.
    Object* texture = NewEngineObject(ClassID(Texture2D));
    ::GUIStyle written = SampleStyle();
    written.m_Font.SetInstanceID(font->GetInstanceID());
    // Only the normal state is redirected to the real texture. The others keep the ids 101 to 107
    // from SampleStyle.
    written.m_States[kGUIStyleNormal].background.SetInstanceID(texture->GetInstanceID());
    NativeProbe* source = NewScript<NativeProbe>();
    source->m_Style = NewScript<KestoEngine::GUIStyle>();
    // Assigns into the native value that the script object already has. The local copy stays as
    // the yardstick for the check after reading.
    NativeStyle(source->m_Style.Get()) = written;
    source->m_Offset = NewScript<KestoEngine::RectOffset>();
    NativeOffset(source->m_Offset.Get()) = {1, -2, 3, -4};
    source->m_Curve = NewScript<KestoEngine::AnimationCurve>();
    source->m_Curve->Value().AddKey(KeyframeTpl<float>(0.0F, 1.0F));
    source->m_Curve->Value().AddKey(KeyframeTpl<float>(2.0F, 5.0F));
    source->m_Curve->Value().SetPostInfinity(kWrapPingPong);
    source->m_Gradient = NewScript<KestoEngine::Gradient>();
    // Changes key 1 only, so the red of key 0 and the count of three still come from the
    // gradient's constructor.
    source->m_Gradient->Value().GetKey(1) = ColorRGBA32(1, 2, 3, 4);
    auto* offsets = brask::Array<brask::Ref<KestoEngine::RectOffset>>::New(2);
    (*offsets)[0] = NewScript<KestoEngine::RectOffset>();
    NativeOffset((*offsets)[0].Get()) = {7, 7, 7, 7};
    source->m_Offsets = offsets; // element 1 is null: written as four zeros
    const std::vector<uint8_t> bytes = WriteScriptObject(AsScripting(source), ScriptClassOf<NativeProbe>());

    NativeProbe* target = NewScript<NativeProbe>();
    KestoEngine::GUIStyle* existingStyle = NewScript<KestoEngine::GUIStyle>();
    target->m_Style = existingStyle;
    // The state wrapper is made before reading, and its background is checked to be null. A
    // background found on this same wrapper later can therefore only have been set by the read.
    KestoEngine::GUIStyleState* normal = existingStyle->get_normal();
    ASSERT_EQ(nullptr, normal->m_BackgroundInternal.Get());
    ReadScriptObject(AsScripting(target), ScriptClassOf<NativeProbe>(), bytes);

    // Compares addresses, not values: script code may hold the old style, and a replacement with
    // equal contents would leave that holder with stale data.
    ASSERT_EQ(existingStyle, target->m_Style.Get()) << "an existing style is filled in place";
    EXPECT_TRUE(NativeStyle(target->m_Style.Get()) == written);
    ASSERT_NE(nullptr, target->m_Offset.Get()) << "a null field gets a new object";
    EXPECT_TRUE(NativeOffset(target->m_Offset.Get()) == (::RectOffset{1, -2, 3, -4}));
    ASSERT_NE(nullptr, target->m_Curve.Get());
    ASSERT_EQ(2, target->m_Curve->Value().GetKeyCount());
    EXPECT_EQ(5.0F, target->m_Curve->Value().GetKey(1).value);
    EXPECT_EQ(kWrapPingPong, target->m_Curve->Value().GetPostInfinity());
    ASSERT_NE(nullptr, target->m_Gradient.Get());
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4).GetUInt32(), target->m_Gradient->Value().GetKey(1).GetUInt32());
    EXPECT_EQ(3, target->m_Gradient->Value().GetNumColorKeys());
    ASSERT_NE(nullptr, target->m_Offsets.Get());
    ASSERT_EQ(2u, target->m_Offsets->Length());
    EXPECT_TRUE(NativeOffset((*target->m_Offsets)[0].Get()) == (::RectOffset{7, 7, 7, 7}));
    // The null element does not survive the round trip. It was stored as zeros and returns as an
    // object equal to a default RectOffset.
    EXPECT_TRUE(NativeOffset((*target->m_Offsets)[1].Get()) == ::RectOffset());
    // The source's null style array reads as an empty array.
    ASSERT_NE(nullptr, target->m_Styles.Get());
    // The stream holds a count of 0 for a null array, so null and empty cannot be told apart after
    // reading.
    EXPECT_EQ(0u, target->m_Styles->Length());

    // InternalOnAfterDeserialize ran on the style: the font handle and the background of the
    // state wrapper made before reading name what was read.
    EXPECT_EQ(WrapperOf<KestoEngine::Font>(font), existingStyle->m_FontInternal.Get());
    // The comparison is by address, so the handle has to be the very script object that stands for
    // the texture, and not a second one for the same id.
    EXPECT_EQ(WrapperOf<KestoEngine::Texture2D>(texture), normal->m_BackgroundInternal.Get());
    EXPECT_EQ(normal, existingStyle->get_normal()) << "the wrapper stays";
}

TEST_F(NativeValueFields, WritingANullFieldWritesANewObjectsValuesAndLeavesTheFieldNull)
{
    NativeProbe* source = NewScript<NativeProbe>();
    const std::vector<uint8_t> bytes = WriteScriptObject(AsScripting(source), ScriptClassOf<NativeProbe>());
    // A value had to be built to have something to write. These checks show that it was not stored
    // in the source, so saving an object does not change it.
    EXPECT_EQ(nullptr, source->m_Gradient.Get());
    EXPECT_EQ(nullptr, source->m_Style.Get());

    NativeProbe* target = NewScript<NativeProbe>();
    ReadScriptObject(AsScripting(target), ScriptClassOf<NativeProbe>(), bytes);
    ASSERT_NE(nullptr, target->m_Gradient.Get());
    // The constructed gradient differs from the native default: its values were written.
    ::GradientNEW constructed = NewScript<KestoEngine::Gradient>()->Value();
    // Reading also constructs its gradient, but the stored values then overwrite what the
    // constructor set. Three keys, red and 30000 here therefore show what was written, not merely
    // what a new object starts with.
    EXPECT_EQ(3, target->m_Gradient->Value().GetNumColorKeys());
    EXPECT_EQ(constructed.GetKey(0).GetUInt32(), target->m_Gradient->Value().GetKey(0).GetUInt32());
    EXPECT_EQ(30000, target->m_Gradient->Value().GetColorTime(1));
}

TEST_F(NativeValueFields, ReadingAnArrayOfTheSameLengthKeepsTheArrayAndItsElements)
{
    NativeProbe* source = NewScript<NativeProbe>();
    auto* written = brask::Array<brask::Ref<KestoEngine::RectOffset>>::New(2);
    for (int i = 0; i < 2; ++i)
    {
        (*written)[i] = NewScript<KestoEngine::RectOffset>();
        // Gives {0, 0, 0, 10} and {1, 1, 1, 11}. The last side stands apart from the other three,
        // and the elements differ from each other, so neither can pass for the other.
        NativeOffset((*written)[i].Get()) = {i, i, i, i + 10};
    }
    source->m_Offsets = written;
    // The style field and the second element name a real font; the first element is null.
    Object* font = NewEngineObject(ClassID(Font));
    source->m_Style = NewScript<KestoEngine::GUIStyle>();
    NativeStyle(source->m_Style.Get()).m_Font.SetInstanceID(font->GetInstanceID());
    auto* styles = brask::Array<brask::Ref<KestoEngine::GUIStyle>>::New(2);
    (*styles)[1] = NewScript<KestoEngine::GUIStyle>();
    NativeStyle((*styles)[1].Get()).m_Name = "second";
    NativeStyle((*styles)[1].Get()).m_Font.SetInstanceID(font->GetInstanceID());
    source->m_Styles = styles;
    const std::vector<uint8_t> bytes = WriteScriptObject(AsScripting(source), ScriptClassOf<NativeProbe>());

    NativeProbe* target = NewScript<NativeProbe>();
    // The length equals the stored count of 2, which is the condition for keeping the array. With
    // another length the address checks below would fail.
    auto* kept = brask::Array<brask::Ref<KestoEngine::RectOffset>>::New(2);
    KestoEngine::RectOffset* first = NewScript<KestoEngine::RectOffset>();
    (*kept)[0] = first; // element 1 stays null
    target->m_Offsets = kept;
    ReadScriptObject(AsScripting(target), ScriptClassOf<NativeProbe>(), bytes);

    // The array and its first element are checked by address, and the next check shows that the
    // element's values did change. Reading thus reuses both levels and replaces only the contents.
    EXPECT_EQ(kept, target->m_Offsets.Get());
    EXPECT_EQ(first, (*kept)[0].Get());
    EXPECT_TRUE(NativeOffset(first) == (::RectOffset{0, 0, 0, 10}));
    ASSERT_NE(nullptr, (*kept)[1].Get()) << "a null element gets a new object";
    EXPECT_TRUE(NativeOffset((*kept)[1].Get()) == (::RectOffset{1, 1, 1, 11}));

    // Styles: a new array of two; the after-deserialize call reached the element and the null style
    // field that reading filled with a new object: each took the handle of the font it names.
    ASSERT_NE(nullptr, target->m_Styles.Get());
    ASSERT_EQ(2u, target->m_Styles->Length());
    EXPECT_EQ("", NativeStyle((*target->m_Styles)[0].Get()).m_Name);
    EXPECT_EQ("second", NativeStyle((*target->m_Styles)[1].Get()).m_Name);
    KestoEngine::Font* handle = WrapperOf<KestoEngine::Font>(font);
    // Without this check a missing wrapper would let the comparisons below succeed as null against
    // null.
    ASSERT_NE(nullptr, handle);
    ASSERT_NE(nullptr, target->m_Style.Get());
    EXPECT_EQ(handle, target->m_Style->m_FontInternal.Get());
    // Element 0 was null in the source and so was stored as a new style that names no font. Its
    // handle stays null, which shows that each style follows its own reference and not that of a
    // neighbour.
    EXPECT_EQ(nullptr, (*target->m_Styles)[0]->m_FontInternal.Get());
    EXPECT_EQ(handle, (*target->m_Styles)[1]->m_FontInternal.Get());
}

TEST_F(NativeValueFields, NativeValueClassFieldsDescribeDefaultValues)
{
    NativeProbe* probe = NewScript<NativeProbe>();
    // Every field of the probe is null here, so the nodes below come from the field classes and
    // not from objects the fields hold.
    const TypeTree tree = DescribeScriptObject(AsScripting(probe), ScriptClassOf<NativeProbe>());
    EXPECT_EQ(nullptr, probe->m_Style.Get()) << "describing touches no field";

    const TypeTree& curve = Child(tree, "m_Curve");
    EXPECT_EQ("AnimationCurve", curve.m_Type);
    EXPECT_EQ(2, curve.m_Version);
    // The mask drops two bits, among them the alignment flag 0x4000, because these three nodes
    // need not agree on them. All the other bits must match exactly.
    for (const char* name : {"m_Curve", "m_PreInfinity", "m_PostInfinity"})
        EXPECT_EQ(0x801u, Child(curve, name).m_MetaFlag & ~0xC000u) << name;
    const TypeTree& gradient = Child(tree, "m_Gradient");
    EXPECT_EQ("GradientNEW", gradient.m_Type);
    EXPECT_EQ(0x801u, Child(gradient, "ctime3").m_MetaFlag);
    EXPECT_EQ("UInt16", Child(gradient, "ctime3").m_Type);
    EXPECT_NE(0u, Child(gradient, "m_NumAlphaKeys").m_MetaFlag & 0x4000);
    EXPECT_EQ("RectOffset", Child(tree, "m_Offset").m_Type);
    EXPECT_EQ("GUIStyle", Child(tree, "m_Style").m_Type);
    // The same 26 members as in the list of the layout test, so a style in a script field has the
    // layout of the native style.
    EXPECT_EQ(26u, Child(tree, "m_Style").m_Children.size());
    const TypeTree& offsets = Child(tree, "m_Offsets");
    EXPECT_EQ("vector", offsets.m_Type);
    // An array is described as a vector node holding an Array node, whose data child stands for
    // one element. The element type is known although the field is null.
    EXPECT_EQ("RectOffset", Child(Child(offsets, "Array"), "data").m_Type);
    EXPECT_EQ(0u, offsets.m_MetaFlag & 0x4000);
}

TEST_F(NativeValueFields, StagingBuffersTakeTheCountAndPutValuesBackIntoTheSameOrANewArray)
{
    const CommonScriptingClasses& common = GetCommonScriptingClasses();

    // A list of ints whose item array has 8 slots and count 3 stages 3 values.
    auto* list = System::Collections::Generic::List<int32_t>::New();
    // The adds serve to bring the list's count to 3. The values 5, 6 and 7 themselves are
    // discarded when the item array is replaced below.
    for (int32_t v : {5, 6, 7})
        list->Add(v);
    list->_items = brask::Array<int32_t>::New(8);
    for (int32_t i = 0; i < 3; ++i)
        (*list->_items)[i] = 10 + i;
    NativeBuffer<Converter_Primitive<int32_t>> ints;
    // The count is passed apart from the array because a list's item array may be longer than the
    // list. Taking the length would stage 8 values, five of them from slots the list does not use.
    ArrayInfo listInfo{reinterpret_cast<ScriptingArray*>(list->_items.Get()), 3};
    ints.SetupForWriting(listInfo);
    EXPECT_EQ((std::vector<int32_t>{10, 11, 12}), ints.values);

    // The same count keeps the (longer) array; another count makes a new array of that length.
    ints.values = {20, 21, 22};
    // Three values meet a count of 3, so the array stays even though its length is 8. The
    // comparison is with the count, not with the length.
    ints.ProcessAfterReading(listInfo, common.int_32);
    EXPECT_EQ(reinterpret_cast<ScriptingArray*>(list->_items.Get()), listInfo.array);
    EXPECT_EQ(21, (*list->_items)[1]);
    ints.values = {1};
    // One value against a count of 3 needs a new array. It is handed back through listInfo while
    // the list still points at its old items, so a caller has to store the array and the count
    // itself.
    ints.ProcessAfterReading(listInfo, common.int_32);
    EXPECT_NE(reinterpret_cast<ScriptingArray*>(list->_items.Get()), listInfo.array);
    EXPECT_EQ(1, listInfo.count);
    ArrayInfo none; // no collection: always a new array, also for no values
    ints.values.clear();
    ints.ProcessAfterReading(none, common.int_32);
    // No values still gives an array of length 0 and not null, in line with the style array that
    // was null when written and empty when read.
    ASSERT_NE(nullptr, none.array);
    EXPECT_EQ(0, none.count);

    // Strings: null and empty stage as empty text; text stops at its first zero byte.
    auto* strings = brask::Array<brask::Ref<brask::String>>::New(3);
    (*strings)[0] = brask::String::New("abc");
    (*strings)[2] = brask::String::New(std::string_view("x\0y", 3));
    NativeBuffer<Converter_String> texts;
    ArrayInfo stringInfo{reinterpret_cast<ScriptingArray*>(strings), 3};
    // Slot 1 was never filled and is null. Slot 2 was built with an explicit length of 3 and so
    // really holds x, a zero and y, of which only the x before the zero is staged.
    texts.SetupForWriting(stringInfo);
    EXPECT_EQ((std::vector<std::string>{"abc", "", "x"}), texts.values);
    texts.values = {"p", "q"};
    texts.ProcessAfterReading(stringInfo, common.string);
    ASSERT_EQ(2, stringInfo.count);
    auto* replaced = reinterpret_cast<brask::Array<brask::Ref<brask::String>>*>(stringInfo.array);
    // An array of strings has no spare slots to hide behind, so its count is its length and a
    // shorter result cannot reuse it.
    EXPECT_NE(strings, replaced) << "two strings into an array of three: a new array";
    EXPECT_EQ("q", (*replaced)[1]->ToUTF8());

    // References: a null element stages id 0 and comes back as null.
    auto* textures = brask::Array<brask::Ref<KestoEngine::Texture2D>>::New(2);
    Converter_KestoEngineObject references;
    // The converter needs the element class to turn ids back into script objects, so it is set
    // before the converter goes to the buffer.
    references.klass = ScriptClassOf<KestoEngine::Texture2D>();
    NativeBuffer<Converter_KestoEngineObject> ids(references);
    ArrayInfo textureInfo{reinterpret_cast<ScriptingArray*>(textures), 2};
    ids.SetupForWriting(textureInfo);
    // References are staged as instance ids, which is why the buffer for textures holds plain
    // ints.
    EXPECT_EQ((std::vector<int32_t>{0, 0}), ids.values);
    ids.ProcessAfterReading(textureInfo, references.klass);
    // Two ids match the count of 2, so the array is kept, and the id 0 in slot 0 turns back into
    // null without an object being made for it.
    EXPECT_EQ(reinterpret_cast<ScriptingArray*>(textures), textureInfo.array);
    EXPECT_EQ(nullptr, (*textures)[0].Get());
}
