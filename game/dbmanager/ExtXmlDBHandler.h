#pragma once
// Tree XML: every element names a class of the game by its plain name (found in the script
// runtime's metadata), made with its public parameterless constructor; its attributes set that
// object's properties by name. A tree node (a class implementing NestedTag) takes its child
// elements into its properties of the same names when it closes: a list property gets all of
// them in document order, a dictionary property gets them under their Key, any other property
// the first. The root is the result.
//
// A property is a public get_/set_ method pair of the class or a class it derives from. Classes,
// property maps and constructors are looked up once per class and parse.
//
// Errors end the parse: an element naming no class of the game, a class without a public
// parameterless constructor, an element ending while no tree node is open, a value that does not
// convert (FormatException / OverflowException, as the flat tables), a child that does not fit the
// property it is attached to, and malformed XML. ParseTreeXml puts the file's name and the line in
// front of the message.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/XmlReader.h"
#include "stand-ins/brask/ClassLibrary.h"

namespace game
{
// One public property: its accessors and the class of its value.
struct TreeProperty
{
    std::string name;
    BraskMethod* getter = nullptr;
    BraskMethod* setter = nullptr;
    BraskClass* type = nullptr;
};

// A class's properties by name, in declaration order (the class's own first, then its bases').
class PropertyMap
{
public:
    explicit PropertyMap(BraskClass* klass);
    const TreeProperty* Find(const std::string& name) const;
    const std::vector<TreeProperty>& Ordered() const { return m_Ordered; }

private:
    std::vector<TreeProperty> m_Ordered;
    std::unordered_map<std::string, size_t> m_ByName;
};

namespace DefaultHandler
{
// Sets the properties of `newT` named by the attributes, in attribute order, converting each
// text by the property's type: 32-bit integer, 32-bit float, 16-bit unsigned integer, an
// enumeration (a member name its metadata lists, or a decimal number), text as it is; an attribute
// naming no property or a read-only one is skipped. A text that does not convert raises; so does
// a text for a property of any other type.
void SetAttributes(brask::Object* newT, const IAttrList& attrs, const PropertyMap& props);
} // namespace DefaultHandler

// The tree handler of one parse. It holds script objects in fields the collector sees only while
// the handler is on the stack: make it a local of the parse.
class ExtXmlDBHandler final : public IContentHandler
{
public:
    ExtXmlDBHandler();
    // The root object once its element has closed; null before.
    brask::Object* get_Data() const { return m_Data; }
    // Registers the class: its name, property map and parameterless constructor.
    void AddProperties(BraskClass* t);

    void StartElement(const char* name, const IAttrList& attributes) override;
    void EndElement(const char* name) override;

    // Property maps built so far by every handler of the process (each class once per parse).
    static int64_t PropertyMapsBuilt();

private:
    using ObjectList = System::Collections::Generic::List<brask::Ref<brask::Object>>;
    void Attach(brask::Object* node, const TreeProperty& property, ObjectList* children);

    brask::Ref<brask::Object> m_Data;
    std::unordered_map<std::string, BraskClass*> m_DataTypes;
    std::unordered_map<BraskClass*, PropertyMap> m_PropXml;
    std::unordered_map<BraskClass*, BraskMethod*> m_Constructor;
    brask::Ref<ObjectList> m_NestedTags; // the open tree nodes, innermost last
    // Element name -> the objects made for elements of that name and not yet attached.
    brask::Ref<System::Collections::Generic::Dictionary<brask::Ref<brask::String>, brask::Ref<ObjectList>>>
        m_NestPropList;
};

// The root object of tree XML text; `fileName` names the text in errors ("{file} line {n}: ...").
brask::Object* ParseTreeXml(std::string_view xml, const std::string& fileName);
} // namespace game
