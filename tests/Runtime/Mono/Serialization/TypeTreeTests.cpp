// Type trees of script fields: the node each field kind produces, its meta flags, alignment marks
// and sizes.
#include <gtest/gtest.h>

#include "Runtime/Mono/Serialization/SerializationTypeTree.h"
#include "Runtime/Scripting/Scripting_Brask.h"
#include "tests/Runtime/Mono/Serialization/NativeValueTestSupport.h"

using namespace FieldProbes;

namespace
{
// Mark for padding after a node. The checks test it apart from the other flags, so the tables
// below list only those: a bool field with 0x900 and the mark carries at least 0x4900.
constexpr TransferMetaFlags kAlign = 0x4000;
// Set on a node when something below it carries the alignment mark, so it depends on the children
// and is masked out wherever a node's own flags are compared.
constexpr TransferMetaFlags kChildAligns = 0x8000;

// Each test makes its own probes with NewScript and never releases them itself; the script garbage
// is finalized after every test instead.
class ScriptFieldTypeTree : public ::testing::Test
{
protected:
    void SetUp() override { SetUpNativeValueTests(); }
    void TearDown() override { FinalizeScriptGarbage(); }
};

// Lists the direct children only, in tree order. Comparing the result with a whole vector
// therefore checks order and count as well as names, and an extra or swapped field fails.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name);
    return names;
}
} // namespace

TEST_F(ScriptFieldTypeTree, PlainFieldsGiveOneNodeEachWithTheirMetaFlagsAndAlignment)
{
    KindsProbe* probe = NewScript<KindsProbe>();
    const TypeTree tree = DescribeScriptObject(AsScripting(probe), ScriptClassOf<KindsProbe>());

    // The order matters as much as the names, because the nodes describe data that is read one
    // field after another.
    EXPECT_EQ((std::vector<std::string>{"m_Flag", "m_Count", "m_Position", "m_Title", "m_Bytes", "m_SBytes", "m_Flags",
                                        "m_Names", "m_Items", "m_Texture"}),
              ChildNames(tree));

    // Sizes are in bytes: three floats make 12 for the vector, and the file id and path id
    // together make 8 for the reference. The string has -1 because its length varies with its
    // content.
    const struct
    {
        const char* name;
        const char* type;
        SInt32 size;
        TransferMetaFlags meta; // without the alignment bits
        bool aligned;
    } cases[] = {
        {"m_Flag", "UInt8", 1, 0x900, true},
        {"m_Count", "int", 4, 0x800, false},
        {"m_Position", "Vector3f", 12, 0x200800, false},
        {"m_Title", "string", -1, 0x800, false},
        {"m_Texture", "PPtr<$Texture2D>", 8, 0x800, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TypeTree& node = Child(tree, c.name);
        EXPECT_EQ(c.type, node.m_Type);
        EXPECT_EQ(c.size, node.m_ByteSize);
        EXPECT_EQ(c.meta, node.m_MetaFlag & ~(kAlign | kChildAligns));
        // The string expects no mark here although its characters are aligned: that mark sits on
        // the inner "Array" node, which is checked further down. Of the plain fields in the table
        // only the bool is padded.
        EXPECT_EQ(c.aligned, (node.m_MetaFlag & kAlign) != 0);
    }

    // Vector3f: three floats; the reference: file id and path id with meta flag 1.
    const TypeTree& position = Child(tree, "m_Position");
    EXPECT_EQ((std::vector<std::string>{"x", "y", "z"}), ChildNames(position));
    EXPECT_EQ("float", Child(position, "z").m_Type);
    const TypeTree& texture = Child(tree, "m_Texture");
    EXPECT_EQ((std::vector<std::string>{"m_FileID", "m_PathID"}), ChildNames(texture));
    // 0x801 is the 0x800 that the reference field itself carries plus the extra flag 1.
    EXPECT_EQ(0x801u, Child(texture, "m_PathID").m_MetaFlag);

    // The string: an "Array" (meta 1) of "char", aligned inside the string node.
    const TypeTree& title = Child(tree, "m_Title");
    const TypeTree& chars = Child(title, "Array");
    EXPECT_EQ(1, chars.m_IsArray);
    EXPECT_EQ(0x801u, chars.m_MetaFlag & ~(kAlign | kChildAligns));
    EXPECT_NE(0u, chars.m_MetaFlag & kAlign);
    // An array node has exactly two children: the element count, then one node that stands for
    // every element.
    EXPECT_EQ((std::vector<std::string>{"size", "data"}), ChildNames(chars));
    EXPECT_EQ("char", Child(chars, "data").m_Type);
    EXPECT_EQ(1, Child(chars, "data").m_ByteSize);

    // The object node knows some child aligns.
    EXPECT_NE(0u, tree.m_MetaFlag & kChildAligns);
}

TEST_F(ScriptFieldTypeTree, ByteAndBoolArraysAlignInsideAndAfterTheVectorAndSByteArraysOnlyAfter)
{
    KindsProbe* probe = NewScript<KindsProbe>();
    const TypeTree tree = DescribeScriptObject(AsScripting(probe), ScriptClassOf<KindsProbe>());
    // The inner mark is the one on "Array", the outer one the mark on "vector". Bool and byte
    // arrays carry both, signed byte arrays only the outer one, so the two places have to be
    // checked separately.
    const struct
    {
        const char* name;
        const char* elementType;
        TransferMetaFlags meta;
        bool innerMark;
    } cases[] = {
        {"m_Flags", "UInt8", 0x900, true},
        {"m_Bytes", "UInt8", 0x800, true},
        {"m_SBytes", "SInt8", 0x800, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const TypeTree& vector = Child(tree, c.name);
        EXPECT_EQ("vector", vector.m_Type);
        EXPECT_EQ(c.meta, vector.m_MetaFlag & ~(kAlign | kChildAligns));
        EXPECT_NE(0u, vector.m_MetaFlag & kAlign) << "the mark after the vector node";
        const TypeTree& array = Child(vector, "Array");
        EXPECT_EQ(1, array.m_IsArray);
        EXPECT_EQ(-1, array.m_ByteSize);
        EXPECT_EQ((std::vector<std::string>{"size", "data"}), ChildNames(array));
        const TypeTree& element = Child(array, "data");
        EXPECT_EQ(c.elementType, element.m_Type);
        EXPECT_EQ(1, element.m_ByteSize);
        // Compared without masking, so an alignment bit on the element would fail. A single bool
        // field is padded, but a bool inside an array must stay one byte with no mark of its own.
        EXPECT_EQ(c.meta, element.m_MetaFlag) << "elements carry their vector's flags";
        EXPECT_EQ(c.innerMark, (array.m_MetaFlag & kAlign) != 0) << "the mark inside the vector node";
    }

    // A string array: "vector" / "Array" / "data" "string" with its own char array; no mark after.
    const TypeTree& names = Child(tree, "m_Names");
    EXPECT_EQ("vector", names.m_Type);
    // The vector needs no mark of its own here; the alignment belongs to the character array
    // inside each string.
    EXPECT_EQ(0u, names.m_MetaFlag & kAlign);
    const TypeTree& name = Child(Child(names, "Array"), "data");
    EXPECT_EQ("string", name.m_Type);
    EXPECT_EQ("char", Child(Child(name, "Array"), "data").m_Type);
    EXPECT_NE(0u, Child(name, "Array").m_MetaFlag & kAlign);
}

TEST_F(ScriptFieldTypeTree, AListOfASerializableClassDescribesOneGenericMonoElementWhateverItHolds)
{
    // One probe keeps its list field as created and the other gets three elements, so any
    // dependence of the tree on the content would show as a difference between the two.
    KindsProbe* empty = NewScript<KindsProbe>();
    KindsProbe* full = NewScript<KindsProbe>();
    auto* list = System::Collections::Generic::List<brask::Ref<Item>>::New();
    for (int i = 0; i < 3; ++i)
        list->Add(NewScript<Item>());
    full->m_Items = list;

    const TypeTree emptyTree = DescribeScriptObject(AsScripting(empty), ScriptClassOf<KindsProbe>());
    const TypeTree fullTree = DescribeScriptObject(AsScripting(full), ScriptClassOf<KindsProbe>());
    for (const TypeTree* tree : {&emptyTree, &fullTree})
    {
        const TypeTree& items = Child(*tree, "m_Items");
        // Collections of plain values and of references are named "vector"; a collection of a
        // serializable class takes the class name, and its element node carries the generic name
        // instead.
        EXPECT_EQ("Item", items.m_Type) << "the element class, not \"vector\"";
        EXPECT_EQ(0x800u, items.m_MetaFlag & ~(kAlign | kChildAligns));
        const TypeTree& array = Child(items, "Array");
        EXPECT_EQ(1, array.m_IsArray);
        const TypeTree& element = Child(array, "data");
        EXPECT_EQ("Generic Mono", element.m_Type);
        EXPECT_EQ((std::vector<std::string>{"m_Value", "m_Texture"}), ChildNames(element));
        EXPECT_EQ("int", Child(element, "m_Value").m_Type);
        EXPECT_EQ("PPtr<$Texture2D>", Child(element, "m_Texture").m_Type);
    }
    // Beyond the nodes checked one by one, the whole trees have to match, since data written with
    // an empty list and with a full one must share one layout.
    EXPECT_TRUE(IsStreamedBinaryCompatbile(emptyTree, fullTree));
    EXPECT_EQ(3, full->m_Items->get_Count()) << "the elements are not visited";
}

TEST_F(ScriptFieldTypeTree, ReferenceTypeNamesKeepLongClassNamesWhole)
{
    EXPECT_EQ("PPtr<$Texture2D>", CalculateMonoPPtrTypeString(ScriptClassOf<KestoEngine::Texture2D>()));

    // A class name of 200 characters: the type name holds all of it, nothing cut or overrun.
    const std::string text = CalculateMonoPPtrTypeString(ScriptClassOf<LongNamed>());
    // Confirms that the class really is registered under the long name; otherwise the comparison
    // below could pass or fail for the wrong reason.
    EXPECT_EQ(std::string(LongNamed::kName), scripting_class_get_name(ScriptClassOf<LongNamed>()));
    EXPECT_EQ(200u, std::string(LongNamed::kName).size());
    // The expected text has 207 characters: 6 for the opening, 200 for the name and 1 for the
    // closing bracket.
    EXPECT_EQ("PPtr<$" + std::string(200, 'L') + ">", text);
}

TEST_F(ScriptFieldTypeTree, NestedObjectsAreDescribedThroughTheObjectTheFieldHoldsOrReceives)
{
    RemapProbe* probe = NewScript<RemapProbe>();
    // The field has to start out null, or the later check that describing filled it would prove
    // nothing.
    ASSERT_EQ(nullptr, probe->m_Values.Get());
    const TypeTree tree = DescribeScriptObject(AsScripting(probe), ScriptClassOf<RemapProbe>());

    const TypeTree& values = Child(tree, "m_Values");
    EXPECT_EQ("Values", values.m_Type);
    // Compared unmasked: neither the nested object nor anything in it is aligned. Its size of 4
    // comes from its single child.
    EXPECT_EQ(0x800u, values.m_MetaFlag);
    EXPECT_EQ((std::vector<std::string>{"m_A"}), ChildNames(values));
    EXPECT_EQ(4, values.m_ByteSize);
    EXPECT_NE(nullptr, probe->m_Values.Get()) << "a null class field receives a new object, as reading does";

    // A list of references: "vector" / "Array" / "data" of the reference type, no alignment.
    const TypeTree& list = Child(tree, "m_TextureList");
    EXPECT_EQ("vector", list.m_Type);
    const TypeTree& element = Child(Child(list, "Array"), "data");
    EXPECT_EQ("PPtr<$Texture2D>", element.m_Type);
    EXPECT_EQ(8, element.m_ByteSize);
    EXPECT_EQ(0u, list.m_MetaFlag & (kAlign | kChildAligns));
    // Describing is not free of side effects on the probe: the null class field above now holds an
    // object, while a null collection is left null.
    EXPECT_EQ(nullptr, probe->m_TextureList.Get()) << "describing a collection stores nothing";
}
