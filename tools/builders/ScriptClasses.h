#pragma once
// The script class a content builder binds a script asset or a behaviour to. A class the script
// runtime refused at registration (its error, logged then, says why) has no class object: a build
// that needs it cannot be written, so it stops with RefusedScriptClass, which the content tools
// report before they end with an error status.
#include <cstdlib>
#include <cxxabi.h> // __cxa_demangle
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "Runtime/Scripting/Backend/Brask/ScriptingBackendApi_Brask.h" // ScriptingClass

namespace builders
{
class RefusedScriptClass : public std::runtime_error
{
public:
    explicit RefusedScriptClass(const std::string& className)
        : std::runtime_error("the script class " + className +
                             " was refused at registration: nothing that needs it can be built"),
          m_ClassName(className)
    {
    }
    const std::string& ClassName() const { return m_ClassName; }

private:
    std::string m_ClassName;
};

// The C++ name of the type, as its source spells it.
inline std::string ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

// T's script class; RefusedScriptClass when the runtime refused it.
template <class T> ScriptingClass* ScriptClassOf()
{
    auto* klass = reinterpret_cast<ScriptingClass*>(T::StaticClass());
    if (klass == nullptr)
        throw RefusedScriptClass(ReadableTypeName(typeid(T)));
    return klass;
}
} // namespace builders
