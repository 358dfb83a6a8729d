// Property-name interning: built-in names map onto the device's tables, other names onto the name
// table, and values read back as text and from their 28-bit hash.
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <zlib.h>

#include "External/fennic/Library/FastPropertyName.h"

using Fennic::FastPropertyName;

// The top two bits of a value tell the kind: 0x4… is a vector, 0x8… a matrix and 0xC… a texture,
// with the position in that kind's table below them. 0x4000000A is thus vector 10. Changing the
// order of a table changes these numbers.
TEST(FastPropertyName, BuiltinTextsTakeTheirTaggedIndexAndReadBackTheMainName)
{
    struct Case
    {
        const char* text;
        uint32_t value;
        // Differs from text where several names share one value: the value keeps no trace of the
        // spelling used, so the table's main name comes back.
        const char* readBack;
    };
    const Case cases[] = {
        {"glstate_light2_position", 0x4000000Au, "kesto_LightPosition2"},
        {"glstate_light3_spotDirection", 0x40000013u, "kesto_SpotDirection3"},
        {"kesto_LightColor0", 0x40000000u, "kesto_LightColor0"},
        {"_glesFogParams", 0x40000075u, "_glesFogParams"},
        {"kesto_World2Shadow0", 0x80000005u, "_World2Shadow"},
        {"kesto_World2Shadow3", 0x80000008u, "_World2Shadow3"},
        {"_LightMatrix0", 0x8000000Eu, "_LightMatrix0"},
        {"white", 0xC0000000u, "white"},
        {"kesto_RandomRotation16", 0xC000000Du, "kesto_RandomRotation16"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const FastPropertyName name(c.text);
        EXPECT_EQ(c.value, static_cast<uint32_t>(name.index));
        EXPECT_STREQ(c.readBack, name.GetName());
    }
}

TEST(FastPropertyName, OrdinaryTextsGetNameTableIndices)
{
    const FastPropertyName mvp("glstate_matrix_mvp");
    EXPECT_EQ(0u, mvp.Tag()) << "per-object matrices are not built-in values";
    EXPECT_STREQ("glstate_matrix_mvp", mvp.GetName());

    // The two names must be new to the whole process, and nothing may be interned between them.
    // Otherwise the second would not receive the index right after the first.
    const FastPropertyName first("_OrdinaryFirst");
    EXPECT_EQ(first, FastPropertyName("_OrdinaryFirst")) << "the same text twice";
    const FastPropertyName second("_OrdinarySecond");
    EXPECT_EQ(first.index + 1, second.index) << "a new text takes the next index";

    const FastPropertyName mainTex("_MainTex");
    const FastPropertyName lower("_maintex");
    EXPECT_NE(mainTex, lower) << "texts differing in case are different names";
    EXPECT_STREQ("_maintex", lower.GetName());
}

TEST(FastPropertyName, UnsetAndUnknownValuesReadAsNoninit)
{
    struct Case
    {
        const char* what;
        // The three built-in values lie one past the last entries tested above: 0x40000075,
        // 0x8000000E and 0xC000000D.
        int value;
    };
    const Case cases[] = {
        {"unset", -1},
        {"index never handed out", 0x3FFFFFF0},
        {"vector past the table", static_cast<int>(0x40000076u)},
        {"matrix past the table", static_cast<int>(0x8000000Fu)},
        {"texture past the table", static_cast<int>(0xC000000Eu)},
    };
    FastPropertyName("_SomethingInterned"); // the table exists
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        FastPropertyName name;
        // Sets the raw value directly, since no text would lead the constructor to these indices.
        name.index = c.value;
        EXPECT_STREQ("<noninit>", name.GetName());
    }
}

TEST(FastPropertyName, HashIsCrc32Masked)
{
    // The full CRC-32 of these nine digits is 0xCBF43926. Masking to 28 bits drops the leading C.
    EXPECT_EQ(0x0BF43926u, Fennic::GenerateFastPropertyName28BitHash("123456789")) << "the CRC-32 check value";
    EXPECT_EQ(0u, Fennic::GenerateFastPropertyName28BitHash(""));
    const char* text = "_MainTex";
    // Worked out with zlib directly, so the expected value doesn't come from the function under
    // test.
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(text), static_cast<uInt>(std::strlen(text)));
    EXPECT_EQ(static_cast<uint32_t>(crc) & 0x0FFFFFFFu, Fennic::GenerateFastPropertyName28BitHash(text));
}

TEST(FastPropertyName, HashFindsOnlyInternedNames)
{
    // This text must not be interned anywhere else in the process, or the first lookup would
    // already find it.
    const char* text = "_HashProbeNeverSeenBefore";
    const uint32_t hash = Fennic::GenerateFastPropertyName28BitHash(text);
    FastPropertyName found;
    // A hash can't be turned back into its text, so the lookup can only find names that are
    // already in the table. A miss reads as -1.
    found.InitBy28BitHash(hash);
    EXPECT_EQ(-1, found.index) << "not interned yet";

    const FastPropertyName interned(text);
    found.InitBy28BitHash(hash);
    EXPECT_EQ(interned, found);

    // The temporary is made only for its side effect of entering the name in the table.
    FastPropertyName("white");
    FastPropertyName builtin;
    builtin.InitBy28BitHash(Fennic::GenerateFastPropertyName28BitHash("white"));
    EXPECT_EQ(static_cast<int>(0xC0000000u), builtin.index) << "built-in names are in the table too";
}

TEST(FastPropertyName, CleanupForgetsTextsButTheCounterGoesOn)
{
    const FastPropertyName before("_BeforeCleanup");
    const FastPropertyName builtin("kesto_FogColor");
    Fennic::CleanupFastPropertyNames();
    EXPECT_STREQ("<noninit>", before.GetName());
    EXPECT_STREQ("kesto_FogColor", builtin.GetName()) << "built-in texts come from the constant lists";

    const FastPropertyName after("_AfterCleanup");
    // The counter isn't reset, so the index held by before can't come to mean a text interned
    // later.
    EXPECT_EQ(before.index + 1, after.index);
    EXPECT_STREQ("_AfterCleanup", after.GetName());
    // Built-in names keep their value across a clean-up, as it is a position in a constant list
    // and not a counter.
    EXPECT_EQ(static_cast<int>(0x40000000u | 76), FastPropertyName("kesto_FogColor").index);
}
