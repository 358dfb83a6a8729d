// The untyped hash table web headers travel in: absent keys read as null, null keys and repeated
// additions are refused, string keys match by content.
#include <gtest/gtest.h>

#include "stand-ins/brask/Brask.h"
#include "stand-ins/brask/BraskApi.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace
{
using brask::String;
using System::Collections::Hashtable;

TEST(BraskHashtable, ReadsWritesAndRefuses)
{
    brask_init("BRASK Root Domain");
    Hashtable* table = Hashtable::New();
    table->Add(String::New("Content-Type"), String::New("text/plain"));
    table->set_Item(String::New("Empty"), nullptr);
    EXPECT_EQ(table->get_Count(), 2);
    EXPECT_EQ(static_cast<String*>(table->get_Item(String::New("Content-Type")))->ToUTF8(), "text/plain");
    EXPECT_EQ(table->get_Item(String::New("absent")), nullptr);
    EXPECT_TRUE(table->ContainsKey(String::New("Empty")));
    EXPECT_THROW(table->Add(String::New("Content-Type"), nullptr), brask::ScriptException);
    EXPECT_THROW(table->set_Item(nullptr, String::New("v")), brask::ScriptException);
    table->set_Item(String::New("Content-Type"), String::New("other"));
    EXPECT_EQ(static_cast<String*>(table->get_Item(String::New("Content-Type")))->ToUTF8(), "other");
    table->Remove(String::New("Empty"));
    EXPECT_EQ(table->get_Count(), 1);
    EXPECT_NE(brask_class_from_name(brask_get_corlib(), "System.Collections", "Hashtable"), nullptr);
}
} // namespace
