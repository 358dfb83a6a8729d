#pragma once
// A small class runtime in the manner of the platform's: classes known by name (so the
// application delegate can be made from a class name), methods added to a class at run time by
// selector name, and messages sent by selector. C++ subclasses declare their runtime class with
// KESTO_OBJC_CLASS; methods added at run time are plain functions whose first argument is the
// receiver.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The runtime's root class lives in its own namespace so that its symbols (vtable, type info,
// destructor) never meet those of the engine's own `Object` when both are linked into the player.
// The shell writes it `objc::Object` everywhere, so a file may include both the shell and the
// engine (as the player's start-up tests do) and each name means one class.
namespace objc
{
class Object;
}
class Class;

using ObjectPtr = std::shared_ptr<objc::Object>;

// A method implementation: a plain function R(*)(Object* self, Args...) for instance methods or
// R(*)(Class* cls, Args...) for class methods, stored untyped with the type it was added with.
struct Method
{
    std::string selector;
    void (*imp)() = nullptr;
    const std::type_info* signature = nullptr;
    std::string types; // the platform's type encoding, kept for inspection ("I8@0:4")
};

class Class
{
public:
    using Factory = std::function<ObjectPtr()>;

    const std::string& name() const { return m_Name; }
    Class* superclass() const { return m_Super; }
    bool isSubclassOf(const Class* other) const;
    const std::string& framework() const { return m_Framework; }

    // A new instance, or null when the class has no factory (abstract).
    ObjectPtr createInstance() const;

    // The method of this class or of its nearest ancestor; null when none has it.
    const Method* findInstanceMethod(std::string_view selector) const;
    const Method* findClassMethod(std::string_view selector) const;
    // Only methods this class itself holds.
    const Method* ownInstanceMethod(std::string_view selector) const;
    const Method* ownClassMethod(std::string_view selector) const;

    // Adds a method unless this class already holds one of that selector (an inherited one is
    // overridden); answers whether it was added.
    template <class R, class... A>
    bool addMethod(std::string_view selector, R (*imp)(objc::Object*, A...), std::string_view types = {})
    {
        return addRaw(m_Methods, selector, reinterpret_cast<void (*)()>(imp), &typeid(imp), types, false);
    }
    // Adds the method, or replaces the implementation this class holds.
    template <class R, class... A>
    bool replaceMethod(std::string_view selector, R (*imp)(objc::Object*, A...), std::string_view types = {})
    {
        return addRaw(m_Methods, selector, reinterpret_cast<void (*)()>(imp), &typeid(imp), types, true);
    }
    template <class R, class... A>
    bool addClassMethod(std::string_view selector, R (*imp)(Class*, A...), std::string_view types = {})
    {
        return addRaw(m_ClassMethods, selector, reinterpret_cast<void (*)()>(imp), &typeid(imp), types, false);
    }
    template <class R, class... A>
    bool replaceClassMethod(std::string_view selector, R (*imp)(Class*, A...), std::string_view types = {})
    {
        return addRaw(m_ClassMethods, selector, reinterpret_cast<void (*)()>(imp), &typeid(imp), types, true);
    }

    // Protocols the class adopts, by name; a class conforms to what it or an ancestor adopted.
    void addProtocol(std::string_view protocol);
    bool conformsToProtocol(std::string_view protocol) const;

    // Registry. Registering a name twice keeps the first class and answers it.
    static Class* registerClass(std::string_view name, Class* superclass, Factory factory = {},
                                std::string_view framework = {});
    // The class of that name, or null. Classes of a framework bundle are found only once the
    // bundle is loaded (NSBundle).
    static Class* named(std::string_view name);
    // The class of that name whether or not its framework is loaded (for the bundle registry).
    static Class* lookupAny(std::string_view name);
    static std::vector<Class*> classesOfFramework(std::string_view framework);

private:
    bool addRaw(std::deque<Method>& table, std::string_view selector, void (*imp)(), const std::type_info* sig,
                std::string_view types, bool replace);

    std::string m_Name;
    std::string m_Framework;
    Class* m_Super = nullptr;
    Factory m_Factory;
    std::deque<Method> m_Methods;
    std::deque<Method> m_ClassMethods;
    std::vector<std::string> m_Protocols;
};

// Class lookup by name as the platform offers it: NSClassFromString.
Class* NSClassFromString(std::string_view name);

// Reports a failed platform assertion (NSAssert / NSInternalInconsistencyException). The handler
// decides what follows; the default one prints "*** Assertion failure: <message>" to standard
// error and lets the caller go on (assertions of release builds do not stop the process).
using AssertionHandler = std::function<void(const std::string& message)>;
void NSAssertionFailure(const std::string& message);
void SetAssertionHandler(AssertionHandler handler); // empty: back to the default
#define NSAssert(cond, message) \
    do \
    { \
        if (!(cond)) \
            ::NSAssertionFailure(message); \
    } while (0)

namespace objc
{
class Object : public std::enable_shared_from_this<Object>
{
public:
    virtual ~Object() = default;
    static Class* StaticClass();
    virtual Class* getClass() const { return StaticClass(); }
    bool isKindOfClass(const Class* cls) const;
    bool isMemberOfClass(const Class* cls) const { return getClass() == cls; }
    bool respondsToSelector(std::string_view selector) const;
};
} // namespace objc

// Declares the runtime class of a C++ class: `class KestoView : public UIView { KESTO_OBJC_CLASS(KestoView, UIView)
// ...`. The class registers itself on first use of StaticClass(); KESTO_REGISTER_CLASS(T) in a .cpp registers it when
// the program starts (needed for classes found only by name).
#define KESTO_OBJC_CLASS(Type, Super) \
public: \
    static Class* StaticClass() \
    { \
        static Class* cls = Class::registerClass(#Type, Super::StaticClass(), ::ObjcFactoryFor<Type>()); \
        return cls; \
    } \
    Class* getClass() const override \
    { \
        return StaticClass(); \
    } \
\
private:

// The same for a class that belongs to a system framework bundle: it is found by name only
// once that framework is loaded (NSBundle::load).
#define KESTO_OBJC_CLASS_IN(Type, Super, Framework) \
public: \
    static Class* StaticClass() \
    { \
        static Class* cls = Class::registerClass(#Type, Super::StaticClass(), ::ObjcFactoryFor<Type>(), Framework); \
        return cls; \
    } \
    Class* getClass() const override \
    { \
        return StaticClass(); \
    } \
\
private:

#define KESTO_REGISTER_CLASS(Type) static Class* const kRegistered_##Type [[maybe_unused]] = Type::StaticClass()

template <class T> Class::Factory ObjcFactoryFor()
{
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
        return [] { return ObjectPtr(std::make_shared<T>()); };
    else
        return {};
}

// Sends a message by selector name. The implementation must have been added with exactly the
// type R(*)(Object*, A...); a missing method or a mismatched signature is reported as the platform
// does ("unrecognized selector") and answers R{}.
void ReportUnrecognizedSelector(const char* receiverClass, std::string_view selector, bool signatureMismatch);

template <class R, class... A> R objc_send(objc::Object* self, std::string_view selector, A... args)
{
    using F = R (*)(objc::Object*, A...);
    const Method* m = self ? self->getClass()->findInstanceMethod(selector) : nullptr;
    if (!m || *m->signature != typeid(F))
    {
        if (self)
            ReportUnrecognizedSelector(self->getClass()->name().c_str(), selector, m != nullptr);
        if constexpr (!std::is_void_v<R>)
            return R{};
        else
            return;
    }
    return reinterpret_cast<F>(m->imp)(self, args...);
}

template <class R, class... A> R objc_send_class(Class* cls, std::string_view selector, A... args)
{
    using F = R (*)(Class*, A...);
    const Method* m = cls ? cls->findClassMethod(selector) : nullptr;
    if (!m || *m->signature != typeid(F))
    {
        if (cls)
            ReportUnrecognizedSelector(cls->name().c_str(), selector, m != nullptr);
        if constexpr (!std::is_void_v<R>)
            return R{};
        else
            return;
    }
    return reinterpret_cast<F>(m->imp)(cls, args...);
}
