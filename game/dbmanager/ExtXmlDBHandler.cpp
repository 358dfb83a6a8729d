/*
 * Builds a tree of script objects from XML by reflection: an element's name picks the class,
 * attributes fill properties, and child elements go into the parent's property of the same name.
 * ParseTreeXml runs one handler over the text, and the parser calls StartElement and EndElement as
 * tags open and close. StartElement leaves each new object waiting in m_NestPropList under its
 * element name and also pushes tree nodes on m_NestedTags. EndElement pops a node and gives it the
 * waiting objects through Attach, so children are filled before their parent takes them. Both
 * steps find accessors through a PropertyMap cached per class.
 */
#include "game/dbmanager/ExtXmlDBHandler.h"

#include <atomic>
#include <cstring>
#include <limits>

#include "game/core/StateMachine.h" // FindGameClass
#include "game/data/RowColumns.h"
#include "game/tables/ScenarioTables.h"

namespace game
{
namespace
{
using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;

// Counts the maps built by all handlers together; atomic, so that parses on different threads do
// not lose counts.
std::atomic<int64_t> g_PropertyMapsBuilt{0};

[[noreturn]] void Fail(const std::string& message)
{
    brask::Throw<System::InvalidOperationException>(message.c_str());
}

bool IsPublic(BraskMethod* m)
{
    // The access level is a number held in the low three bits, so it is masked out and compared
    // whole; testing single bits would also accept other levels.
    return (brask_method_get_flags(m) & 0x7u) == BRASK_METHOD_PUBLIC;
}

// Calls the method; a raised script exception goes on to the caller.
brask::Object* Call(BraskMethod* method, void* target, void** args)
{
    // The invoke hands a script exception back through this pointer instead of raising it, so it
    // has to be checked before the result is used.
    BraskObject* exception = nullptr;
    BraskObject* result = brask_runtime_invoke(method, target, args, &exception);
    if (exception != nullptr)
        brask_raise_exception(exception);
    return result;
}

std::string ClassName(BraskClass* k)
{
    const char* ns = brask_class_get_namespace(k);
    return (ns != nullptr && *ns != '\0' ? std::string(ns) + "." : std::string()) + brask_class_get_name(k);
}

bool IsGenericOf(BraskClass* k, const char* name)
{
    // The metadata name of a generic class carries its argument count, as in "Dictionary`2", so
    // the caller passes the name in that form.
    return brask_class_is_generic(k) && std::strcmp(brask_class_get_name(k), name) == 0 &&
           std::strcmp(brask_class_get_namespace(k), "System.Collections.Generic") == 0;
}

// The enumeration member named `text` when the enum's metadata lists its members (static literal
// fields); else the text as a decimal number.
int64_t EnumValue(BraskClass* enumClass, brask::String* text)
{
    const std::string name = text->ToUTF8();
    if (BraskClassField* member = brask_class_get_field_from_name(enumClass, name.c_str()))
    {
        // An enum also has an instance field that stores its value. The flag test keeps that field
        // from being taken for a member, and such text goes on to the number parse.
        const uint32_t flags = brask_field_get_flags(member);
        if ((flags & BRASK_FIELD_LITERAL) != 0 && (flags & BRASK_FIELD_STATIC) != 0)
        {
            const void* at = brask_field_static_address(member);
            // The member is read at the exact width of the base type; reading four bytes of a
            // one-byte member would take in whatever lies next to it.
            switch (brask_type_get_type(brask_class_enum_basetype(enumClass)))
            {
                case BRASK_TYPE_I1: return *static_cast<const int8_t*>(at);
                case BRASK_TYPE_U1: return *static_cast<const uint8_t*>(at);
                case BRASK_TYPE_I2: return *static_cast<const int16_t*>(at);
                case BRASK_TYPE_U2: return *static_cast<const uint16_t*>(at);
                case BRASK_TYPE_U4: return *static_cast<const uint32_t*>(at);
                default: return *static_cast<const int32_t*>(at);
            }
        }
    }
    return columns::ParseInt(text);
}

// Checks that an enum value fits the enum's base type; values are passed as the low bytes of
// an int64 (little-endian), so the setter reads exactly its own width.
void CheckEnumRange(BraskClass* enumClass, int64_t value)
{
    // The int32 range stands unless the base type is one of those below. With an unsigned byte
    // base, 255 passes and 300 raises OverflowException instead of being cut to its low byte, 44.
    int64_t min = std::numeric_limits<int32_t>::min(), max = std::numeric_limits<int32_t>::max();
    switch (brask_type_get_type(brask_class_enum_basetype(enumClass)))
    {
        case BRASK_TYPE_I1: min = -128, max = 127; break;
        case BRASK_TYPE_U1: min = 0, max = 255; break;
        case BRASK_TYPE_I2: min = -32768, max = 32767; break;
        case BRASK_TYPE_U2: min = 0, max = 65535; break;
        case BRASK_TYPE_U4: min = 0, max = std::numeric_limits<uint32_t>::max(); break;
        default: break;
    }
    if (value < min || value > max)
        brask::Throw<System::OverflowException>("Value was either too large or too small.");
}

// An object attached to a property must be of the property's (element) class.
void CheckFits(brask::Object* child, BraskClass* wanted, const TreeProperty& property)
{
    // A null child fits any class, and a null wanted class turns the check off. The last argument
    // lets interfaces count, so a property typed as an interface takes objects that implement it.
    if (child != nullptr && wanted != nullptr && !brask_class_is_subclass_of(child->GetClass(), wanted, true))
    {
        const std::string message = "Object of type '" + ClassName(child->GetClass()) +
                                    "' cannot be converted to type '" + ClassName(wanted) + "' of the property " +
                                    property.name + ".";
        brask::Throw<System::ArgumentException>(message.c_str());
    }
}
} // namespace

// ---- Property maps

PropertyMap::PropertyMap(BraskClass* klass)
{
    ++g_PropertyMapsBuilt;
    // The walk goes from the class up to its bases, and a slot already filled is kept. If a class
    // declares only get_Key and its base has both accessors, the entry ends up with the class's
    // getter and the base's setter.
    for (BraskClass* k = klass; k != nullptr; k = brask_class_get_parent(k))
    {
        void* iter = nullptr;
        while (BraskMethod* m = brask_class_get_methods(k, &iter))
        {
            const char* name = brask_method_get_name(m);
            const bool getter = std::strncmp(name, "get_", 4) == 0 && brask_method_get_param_count(m) == 0;
            const bool setter = std::strncmp(name, "set_", 4) == 0 && brask_method_get_param_count(m) == 1;
            // A method named just "get_" or "set_" would give an empty property name, so it is
            // passed over along with static and non-public ones.
            if ((!getter && !setter) || !brask_method_is_instance(m) || !IsPublic(m) || name[4] == '\0')
                continue;
            const std::string property = name + 4;
            // The size before the push is the index the new entry will get. A name seen before
            // keeps its old index, so get_ID and set_ID meet in one entry "ID".
            auto [at, added] = m_ByName.try_emplace(property, m_Ordered.size());
            if (added)
                m_Ordered.push_back(TreeProperty{property});
            TreeProperty& p = m_Ordered[at->second];
            // A class's own accessor stands before its base's of the same name.
            if (getter && p.getter == nullptr)
                p.getter = m;
            if (setter && p.setter == nullptr)
                p.setter = m;
            // The first accessor found settles the type: a setter by its parameter, a getter by
            // its return value.
            if (p.type == nullptr)
                p.type = brask_class_from_type(setter ? brask_method_get_param(m, 0) : brask_method_get_return_type(m));
        }
    }
}

// Names match exactly, including letter case: "id" does not find the property "ID". Unknown names
// give null.
const TreeProperty* PropertyMap::Find(const std::string& name) const
{
    auto it = m_ByName.find(name);
    return it != m_ByName.end() ? &m_Ordered[it->second] : nullptr;
}

// ---- Attribute conversion

void DefaultHandler::SetAttributes(brask::Object* newT, const IAttrList& attrs, const PropertyMap& props)
{
    for (int i = 0; i < attrs.Count(); ++i)
    {
        const TreeProperty* property = props.Find(attrs.GetName(i));
        // An attribute without a settable property is ignored, so extra attributes in the data do
        // no harm to the load. Child elements are stricter: Attach raises when their property has
        // no setter.
        if (property == nullptr || property->setter == nullptr || property->type == nullptr)
            continue;
        brask::String* text = brask::String::New(attrs.GetValue(i));
        BraskClass* type = property->type;
        // These locals are declared outside the switch because arg points at one of them until the
        // setter has run.
        int32_t i32 = 0;
        float f32 = 0.0f;
        uint16_t u16 = 0;
        int64_t e64 = 0;
        void* arg = nullptr;
        switch (brask_type_get_type(brask_class_get_type(type)))
        {
            case BRASK_TYPE_I4:
                i32 = columns::ParseInt(text);
                arg = &i32;
                break;
            case BRASK_TYPE_R4:
                f32 = columns::ParseFloat(text);
                arg = &f32;
                break;
            case BRASK_TYPE_U2:
                u16 = columns::ParseUInt16(text);
                arg = &u16;
                break;
            // A reference type is passed as the object itself, while the value types around it are
            // passed by the address of their value.
            case BRASK_TYPE_STRING: arg = text; break;
            default:
                if (!brask_class_is_enum(type))
                {
                    const std::string message = "Object of type 'System.String' cannot be converted to type '" +
                                                ClassName(type) + "' of the property " + property->name + ".";
                    brask::Throw<System::ArgumentException>(message.c_str());
                }
                // A member name is tried first, then a decimal number. The range is checked before
                // the call because the setter reads only the low bytes of e64 and would not notice
                // a value that is too large.
                e64 = EnumValue(type, text);
                CheckEnumRange(type, e64);
                arg = &e64;
                break;
        }
        void* args[] = {arg};
        Call(property->setter, newT, args);
    }
}

// ---- The tree handler

int64_t ExtXmlDBHandler::PropertyMapsBuilt()
{
    return g_PropertyMapsBuilt.load();
}

ExtXmlDBHandler::ExtXmlDBHandler()
    : m_NestedTags(ObjectList::New()),
      m_NestPropList(System::Collections::Generic::Dictionary<brask::Ref<brask::String>, brask::Ref<ObjectList>>::New())
{
}

void ExtXmlDBHandler::AddProperties(BraskClass* t)
{
    const std::string name = brask_class_get_name(t);
    m_DataTypes[name] = t;
    // The map is built only when the class has none in this handler, since walking all methods of
    // a class and its bases for each element would be slow.
    m_PropXml.try_emplace(t, t);
    // Constructors are not inherited: the class's own public ".ctor" without parameters.
    BraskMethod* constructor = nullptr;
    void* iter = nullptr;
    while (BraskMethod* m = brask_class_get_methods(t, &iter))
        if (std::strcmp(brask_method_get_name(m), ".ctor") == 0 && brask_method_get_param_count(m) == 0 && IsPublic(m))
            constructor = m;
    // Null is stored too when there is no such constructor; StartElement turns it into
    // MissingMethodException.
    m_Constructor[t] = constructor;
}

void ExtXmlDBHandler::StartElement(const char* name, const IAttrList& attributes)
{
    BraskClass* type = nullptr;
    // The class search and the reflection run once for a class; later elements with its name are
    // served from m_DataTypes.
    if (auto known = m_DataTypes.find(name); known != m_DataTypes.end())
        type = known->second;
    else
    {
        brask::String* className = brask::String::New(name);
        type = FindGameClass(className);
        if (type == nullptr)
            Fail(std::string("No class of the game is named '") + name + "'.");
        AddProperties(type);
    }
    BraskMethod* constructor = m_Constructor[type];
    // Checked before the object is made: abstract classes cannot be instantiated, and value types
    // would come out boxed, which the rest of the handler does not expect.
    if (constructor == nullptr || brask_class_is_abstract(type) || brask_class_is_valuetype(type))
    {
        const std::string message = "No parameterless constructor defined for the class '" + ClassName(type) + "'.";
        brask::Throw<System::MissingMethodException>(message.c_str());
    }
    brask::Ref<brask::Object> made = brask_object_new(type);
    Call(constructor, made.Get(), nullptr);
    // Attributes are set before the object is put in the waiting list, so its Key is already
    // filled when Attach reads it for a dictionary.
    DefaultHandler::SetAttributes(made, attributes, m_PropXml.at(type));

    brask::Ref<brask::String> key = brask::String::New(name);
    brask::Ref<ObjectList> list;
    if (!m_NestPropList->TryGetValue(key, list))
    {
        list = ObjectList::New();
        m_NestPropList->Add(key, list);
    }
    // The list keeps document order, which becomes the order of a collection property. Tree nodes
    // wait here as well, because they are children of the node around them.
    list->Add(made);
    if (brask_class_is_subclass_of(type, NestedTag::StaticClass(), true))
        m_NestedTags->Add(made);
}

void ExtXmlDBHandler::EndElement(const char* name)
{
    const int32_t open = m_NestedTags->get_Count();
    // This also stops a document whose root is a leaf class: nothing was pushed for it, so its end
    // finds no open node.
    if (open == 0)
        Fail(std::string("The element '") + name + "' ends while no tree node is open.");
    brask::Ref<brask::Object> node = m_NestedTags->get_Item(open - 1);
    BraskClass* type = node->GetClass();
    // A leaf ended.
    if (std::strcmp(brask_class_get_name(type), name) != 0)
        return;
    // The local reference keeps the node alive once it is off the stack.
    m_NestedTags->RemoveAt(open - 1);
    for (const TreeProperty& property : m_PropXml.at(type).Ordered())
    {
        brask::Ref<brask::String> key = brask::String::New(property.name);
        brask::Ref<ObjectList> children;
        // A property without waiting children is not touched. A collection property thus keeps
        // what the constructor gave it, possibly null, and readers must allow for that.
        if (!m_NestPropList->TryGetValue(key, children))
            continue;
        Attach(node, property, children);
        // Taken children leave the waiting list; otherwise the next sibling node of the same class
        // would receive them a second time.
        m_NestPropList->Remove(key);
    }
    // An empty stack means the outermost node has just closed, and that node is the result.
    if (m_NestedTags->get_Count() == 0)
        m_Data = node;
}

void ExtXmlDBHandler::Attach(brask::Object* node, const TreeProperty& property, ObjectList* children)
{
    if (property.setter == nullptr || property.type == nullptr)
        brask::Throw<System::ArgumentException>(("Property set method not found: " + property.name + ".").c_str());
    BraskClass* type = property.type;
    brask::Ref<brask::Object> value;
    if (brask_class_is_generic(type))
    {
        const bool dictionary = IsGenericOf(type, "Dictionary`2");
        // For a dictionary the children are the values, generic argument 1, and the keys are
        // argument 0. Other generic types are treated as collections of argument 0 with a
        // one-parameter Add.
        BraskClass* element = brask_class_get_generic_argument(type, dictionary ? 1 : 0);
        BraskMethod* constructor = brask_class_get_method_from_name(type, ".ctor", 0);
        BraskMethod* add = brask_class_get_method_from_name(type, "Add", dictionary ? 2 : 1);
        if (constructor == nullptr || add == nullptr)
        {
            const std::string message =
                "The collection type '" + ClassName(type) + "' of the property " + property.name + " cannot be filled.";
            brask::Throw<System::NotSupportedException>(message.c_str());
        }
        value = brask_object_new(type);
        Call(constructor, value.Get(), nullptr);
        // The key is read through the Key property of the first object's class.
        const TreeProperty* keyProperty = nullptr;
        if (dictionary && children->get_Count() > 0)
        {
            // StartElement registered the class of each waiting object, so its map is normally
            // there; what can be absent is a readable Key property.
            BraskClass* first = children->get_Item(0)->GetClass();
            auto map = m_PropXml.find(first);
            keyProperty = map != m_PropXml.end() ? map->second.Find("Key") : nullptr;
            if (keyProperty == nullptr || keyProperty->getter == nullptr)
                brask::Throw<System::ArgumentException>(
                    ("The class '" + ClassName(first) + "' has no Key property.").c_str());
        }
        for (int32_t i = 0; i < children->get_Count(); ++i)
        {
            brask::Object* child = children->get_Item(i);
            CheckFits(child, element, property);
            if (dictionary)
            {
                // The first object's Key accessor serves only objects of its class.
                CheckFits(child, brask_method_get_class(keyProperty->getter), property);
                brask::Object* boxedKey = Call(keyProperty->getter, child, nullptr);
                CheckFits(boxedKey, brask_class_get_generic_argument(type, 0), property);
                void* args[] = {boxedKey, child};
                BraskObject* exception = nullptr;
                // This form of invoke takes boxed arguments and converts them to what Add expects,
                // so an int key can be passed as the object the getter returned. A key used twice
                // makes the dictionary's Add raise ArgumentException, which ends the parse.
                brask_runtime_invoke_convert_args(add, value.Get(), args, 2, &exception);
                if (exception != nullptr)
                    brask_raise_exception(exception);
            }
            else
            {
                void* args[] = {child};
                Call(add, value.Get(), args);
            }
        }
    }
    else
    {
        // A property that is not a collection holds one object: with several children of its name,
        // the first is kept and the others are dropped.
        value = children->get_Count() > 0 ? children->get_Item(0).Get() : nullptr;
        CheckFits(value, type, property);
    }
    void* args[] = {value.Get()};
    Call(property.setter, node, args);
}

brask::Object* ParseTreeXml(std::string_view xml, const std::string& fileName)
{
    // A new handler for each text, so no waiting objects or open nodes carry over from a parse
    // that failed.
    ExtXmlDBHandler handler;
    std::string error;
    int line = 0;
    bool parsed = false;
    try
    {
        parsed = ParseXml(xml, handler, &error, &line);
    }
    catch (const brask::ScriptException& e)
    {
        // The handler's error keeps its kind; its message names the file and the line.
        if (auto* ex = static_cast<System::Exception*>(e.Exception()))
        {
            brask::String* message = ex->get_Message();
            ex->_message = brask::String::New(fileName + " line " + std::to_string(line) + ": " +
                                              (message != nullptr ? message->ToUTF8() : std::string()));
        }
        throw;
    }
    // Text the parser itself rejects arrives here as a false result rather than an exception, and
    // is raised as FormatException with the parser's own error text.
    if (!parsed)
        brask::Throw<System::FormatException>((fileName + " " + error).c_str());
    return handler.get_Data();
}
} // namespace game
