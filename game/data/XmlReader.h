#pragma once
// The event-driven XML reader the design-data loaders build on (expat underneath): a handler
// receives each element's start with its attributes in document order, its end, and its text.
// Malformed XML ends the parse with the reader's message and line; an exception raised by the
// handler stops the parse and goes on to the caller of ParseXml. Names and values are UTF-8.
#include <string>
#include <string_view>

namespace game
{
class IAttrList
{
public:
    virtual int Count() const = 0;
    virtual const char* GetName(int i) const = 0;
    virtual const char* GetValue(int i) const = 0;

protected:
    ~IAttrList() = default;
};

class IContentHandler
{
public:
    virtual void StartElement(const char* name, const IAttrList& attributes) = 0;
    virtual void EndElement(const char* name) {}
    virtual void Characters(const char* text, int length) {}

protected:
    ~IContentHandler() = default;
};

// False for malformed XML, with "line N: message" in `error` when given. `line`, when given, gets
// the line where the parse stopped: the malformed place, or the element whose handler raised.
bool ParseXml(std::string_view text, IContentHandler& handler, std::string* error = nullptr, int* line = nullptr);
} // namespace game
