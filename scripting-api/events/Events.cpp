/*
 * Turns stored listener records into callable objects and runs them, together with delegates added
 * by script code, when an event is invoked. KestoEventBase::Invoke first rebuilds the persistent
 * calls if m_CallsDirty is set: PersistentCallGroup walks its records, and each PersistentCall has
 * the event find its method by reflection and wraps it in an invokable call that suits its mode.
 * InvokableCallList then copies persistent and runtime calls into a snapshot and runs that.
 * Deserializing only clears the built calls and sets the flag, so method lookups wait for the next
 * Invoke. The Register functions describe the classes to the runtime.
 */
#include "scripting-api/events/Events.h"

#include <cstring>
#include <string>

#include "scripting-api/gameobjects/Attributes.h"
#include "scripting-api/math/Shapes.h"
#include "scripting-api/math/Vector.h"
#include "stand-ins/brask/BraskApi.h"

// The type given to EnumOf has to stay the enum's underlying type in the header, int32_t, or the
// runtime would see a different layout for fields such as m_Mode.
BRASK_ENUM_REGISTER(KestoEngine::Events::PersistentListenerMode)
{
    c.Name("KestoEngine.Events", "PersistentListenerMode", brask::kEngineImage).EnumOf<int32_t>();
}
BRASK_ENUM_REGISTER(KestoEngine::Events::KestoEventCallState)
{
    c.Name("KestoEngine.Events", "KestoEventCallState", brask::kEngineImage).EnumOf<int32_t>();
}

namespace KestoEngine::Events
{
namespace
{
// Raised once per lookup made for a persistent record, failed ones included, and not reset in this
// file, so a reader compares two readings. It is a plain integer without synchronization.
int64_t s_MethodLookups = 0;

// Copies the runtime string into a std::string so that the converted buffer can be released here.
// A null string becomes an empty one, which callers therefore can't tell from a string of length
// zero.
std::string Utf8(brask::String* s)
{
    if (!s)
        return {};
    char* text = brask_string_to_utf8(s);
    std::string r = text ? text : "";
    brask_free(text);
    return r;
}

bool IsNullOrEmpty(brask::String* s)
{
    return s == nullptr || s->Length() == 0;
}

// Null covers three cases alike: the assembly doesn't open, it has no image, or the image has no
// such class. Callers use that to go on to the next image or to a default.
BraskClass* FindInImage(const char* image, const std::string& ns, const std::string& name)
{
    BraskAssembly* a = brask_domain_assembly_open(brask_domain_get(), image);
    BraskImage* img = a ? brask_assembly_get_image(a) : nullptr;
    return img ? brask_class_from_name(img, ns.c_str(), name.c_str()) : nullptr;
}

// Strips spaces only, not tabs or line breaks. A string of nothing but spaces has no first
// non-space character and gives an empty result instead of a bad substr range.
std::string Trim(std::string s)
{
    size_t b = s.find_first_not_of(' ');
    size_t e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The class under an assembly-qualified name ("Namespace.Name, Assembly, ..."), null when none;
// without an assembly the engine's, the game's and the core library's images are searched.
BraskClass* TypeFromAssemblyQualifiedName(brask::String* qualified)
{
    // Example: "Foo.Bar, Game, Version=1" has its first comma at 7 and the second at 13. The full
    // name is "Foo.Bar", the assembly is the 5 characters from 8, " Game", trimmed to "Game", and
    // the class is Bar in namespace Foo, looked up in "Game.dll".
    std::string text = Utf8(qualified);
    std::string fullName = Trim(text.substr(0, text.find(',')));
    std::string assembly;
    // Without a second comma find gives npos, the count becomes huge, and substr cuts it to the
    // rest of the text. So "Foo.Bar, Game" yields "Game" as well.
    if (size_t comma = text.find(','); comma != std::string::npos)
        assembly = Trim(text.substr(comma + 1, text.find(',', comma + 1) - comma - 1));
    // The last dot separates namespace from name, so "A.B.C" is C in A.B. A name without a dot is
    // looked up in the empty namespace.
    size_t dot = fullName.rfind('.');
    std::string ns = dot == std::string::npos ? std::string() : fullName.substr(0, dot);
    std::string name = dot == std::string::npos ? fullName : fullName.substr(dot + 1);
    if (name.empty())
        return nullptr;
    // A named assembly is the only one searched: if the class isn't there the result is null, with
    // no fallback to the three default images.
    if (!assembly.empty())
    {
        std::string image = assembly;
        // The size test comes first because compare would throw on a start position that wrapped
        // below zero for names shorter than four characters. A name that already ends in ".dll" is
        // left as it is.
        if (image.size() < 4 || image.compare(image.size() - 4, 4, ".dll") != 0)
            image += ".dll";
        return FindInImage(image.c_str(), ns, name);
    }
    // The order decides when two images hold a class of the same namespace and name: engine first,
    // then game, then core library.
    for (const char* image : {brask::kEngineImage, brask::kGameImage, brask::kCorlibImage})
        if (BraskClass* k = FindInImage(image, ns, name))
            return k;
    return nullptr;
}

BraskClass* EngineObjectClass()
{
    return KestoEngine::Object::StaticClass();
}

// The parameter class for Object mode. It falls back to KestoEngine::Object when there is no
// cache, no type name, or a name that can't be resolved, so the result doesn't depend on the
// stored name being valid.
BraskClass* ArgumentTypeOf(ArgumentCache* arguments)
{
    BraskClass* type = EngineObjectClass();
    if (arguments && !IsNullOrEmpty(arguments->m_ObjectArgumentAssemblyTypeName))
    {
        BraskClass* found = TypeFromAssemblyQualifiedName(arguments->m_ObjectArgumentAssemblyTypeName);
        if (found)
            type = found;
    }
    return type;
}

// The last test accepts every source class for the root object type, primitives such as int32_t
// included. GetValidMethodInfo relies on its own primitive check afterwards to turn those matches
// down.
bool IsAssignableFrom(BraskClass* target, BraskClass* source)
{
    return target == source || brask_class_is_subclass_of(source, target, true) ||
           target == brask::ClassOf<brask::Object>();
}

// The runtime's default binding of one argument type to a parameter type: the same class, or a
// parameter the argument is assignable to.
bool Binds(BraskClass* parameter, BraskClass* argument)
{
    return parameter && argument && IsAssignableFrom(parameter, argument);
}
} // namespace

int64_t PersistentMethodLookups()
{
    return s_MethodLookups;
}

namespace detail
{
// `o` must not be null, since its class is read at once; ThrowOnInvalidArg lets null pass before
// it gets here.
bool IsInstance(brask::Object* o, BraskClass* klass)
{
    BraskClass* k = o->GetClass();
    if (k == klass || IsAssignableFrom(klass, k))
        return true;
    // A boxed value is an instance of its value type.
    return false;
}

void RaiseWrongArgumentCount(int expected)
{
    if (expected == 1)
        brask::Throw<System::ArgumentException>("Passed argument 'args' is invalid size. Expected size is 1");
    std::string message = "Passed argument 'args' is invalid size. Expected size is " + std::to_string(expected);
    brask::Throw<System::ArgumentException>(message.c_str());
}

// The arity must be 0 to 4, the bounds of the table's second index. Arity 0 gives the bare base
// name; KestoAction with 1 gives the base, a backtick and 1. The returned pointer stays valid
// because a slot is filled once and then left unchanged. A further generic base needs a row of its
// own, as every name not listed shares row 3.
const char* GenericName(const char* base, int n)
{
    // Names live for the run: one per base and arity.
    static std::string names[4][5];
    int which = std::strcmp(base, "KestoAction") == 0     ? 0
                : std::strcmp(base, "InvokableCall") == 0 ? 1
                : std::strcmp(base, "KestoEvent") == 0    ? 2
                                                          : 3;
    std::string& s = names[which][n];
    if (s.empty())
        s = n == 0 ? std::string(base) : std::string(base) + "`" + std::to_string(n);
    return s.c_str();
}
} // namespace detail

// ---- BaseInvokableCall ------------------------------------------------------------------------
void BaseInvokableCall::Invoke(ObjectArray*) {}
// A call class that doesn't override this can't be matched by InvokableCallList::RemoveListener
// and stays in the list.
bool BaseInvokableCall::Find(brask::Object*, BraskMethod*)
{
    return false;
}

// Called by InvokableCall::CtorMethod before the delegate is created, so a call built from a
// target and a method has both. With both null, "target" is the one reported.
void BaseInvokableCall::CheckTargetAndFunction(brask::Object* target, BraskMethod* function)
{
    if (target == nullptr)
        brask::Throw<System::ArgumentNullException>("target");
    if (function == nullptr)
        brask::Throw<System::ArgumentNullException>("function");
}

// Reached from AllowInvoke when its inline test fails. A missing delegate or method raises; a
// missing target is allowed for static methods only, and false makes InvokableCall::Invoke skip
// the listener silently.
bool BaseInvokableCall::AllowInvokeSlow(System::Delegate* d)
{
    if (d == nullptr || d->Method() == nullptr)
        brask::RaiseNullReference();
    // A live target allows the call whatever the method is; only without one is it asked whether
    // the method is static (the usual listener has its target, and is not asked).
    if (d->m_target.Get() != nullptr)
        return true;
    return (brask_method_get_flags(d->Method()) & BRASK_METHOD_STATIC) != 0;
}

// Null passes here for any expected class. For a value type it is ArgTraits::From that raises
// later, when it finds nothing to unbox.
void BaseInvokableCall::ThrowOnInvalidArg(brask::Object* arg, BraskClass* expected)
{
    if (arg == nullptr || detail::IsInstance(arg, expected))
        return;
    std::string message = "Passed argument 'args[0]' is of the wrong type. Type:" + arg->GetClass()->FullName() +
                          " Expected:" + expected->FullName();
    brask::Throw<System::ArgumentException>(message.c_str());
}

void BaseInvokableCall::Register(brask::ClassBuilder<BaseInvokableCall>& c)
{
    // The runtime is told the class is abstract although the C++ virtuals have bodies: Invoke does
    // nothing and Find answers false.
    c.Name("KestoEngine.Events", "BaseInvokableCall", brask::kEngineImage)
        .Flags(BRASK_CLASS_ABSTRACT)
        .Method("Invoke", &BaseInvokableCall::Invoke);
}

// ---- ArgumentCache, PersistentCall, PersistentCallGroup ----------------------------------------
void ArgumentCache::Register(brask::ClassBuilder<ArgumentCache>& c)
{
    using Self = ArgumentCache;
    // Each Attribute call directly follows the Field it marks, so the pairs have to be moved
    // together. The quoted names are what the runtime sees, and renaming a C++ member doesn't
    // change them.
    c.Name("KestoEngine.Events", "ArgumentCache", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_ObjectArgument", &Self::m_ObjectArgument, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_ObjectArgumentAssemblyTypeName", &Self::m_ObjectArgumentAssemblyTypeName, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_IntArgument", &Self::m_IntArgument, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_FloatArgument", &Self::m_FloatArgument, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_StringArgument", &Self::m_StringArgument, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_BoolArgument", &Self::m_BoolArgument, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Method("get_kestoObjectArgument", &Self::get_kestoObjectArgument)
        .Method("get_kestoObjectArgumentAssemblyTypeName", &Self::get_kestoObjectArgumentAssemblyTypeName)
        .Method("get_intArgument", &Self::get_intArgument)
        .Method("get_floatArgument", &Self::get_floatArgument)
        .Method("get_stringArgument", &Self::get_stringArgument)
        .Method("get_boolArgument", &Self::get_boolArgument);
}

PersistentCall* PersistentCall::New()
{
    PersistentCall* p = brask::NewObject<PersistentCall>();
    p->Ctor();
    return p;
}

// Also registered as the runtime constructor, so records created by script get the same defaults
// as those from New: pass on the event's own arguments, with an empty argument cache and the call
// switched on.
void PersistentCall::Ctor()
{
    m_Mode = PersistentListenerMode::EventDefined;
    m_Arguments = ArgumentCache::New();
    m_CallState = KestoEventCallState::RuntimeOnly;
}

// Initialize skips a record that fails this test, which keeps a missing target away from
// GetValidMethodInfo, where null raises.
bool PersistentCall::IsValid()
{
    return m_Target != nullptr && !IsNullOrEmpty(m_MethodName);
}

// Builds the listener for one record, or returns null when it is off or its method isn't found;
// Initialize then leaves it out without an error. Only Off is tested, so EditorAndRuntime and
// RuntimeOnly behave alike here.
BaseInvokableCall* PersistentCall::GetRuntimeCall(KestoEventBase* theEvent)
{
    if (m_CallState == KestoEventCallState::Off || theEvent == nullptr)
        return nullptr;
    BraskMethod* method = theEvent->FindMethod(this);
    if (method == nullptr)
        return nullptr;
    ArgumentCache* args = m_Arguments;
    // EventDefined takes its parameter list from the event and receives the invocation's
    // arguments. Void passes none, and the other modes fix one argument now, so a later change to
    // the cache has no effect until the calls are rebuilt.
    switch (m_Mode)
    {
        case PersistentListenerMode::EventDefined: return theEvent->GetDelegate(m_Target, method);
        case PersistentListenerMode::Void: return InvokableCall<>::New(m_Target, method);
        case PersistentListenerMode::Object: return GetObjectCall(m_Target, method, args);
        case PersistentListenerMode::Int:
            // A record without an argument cache still gets its call, with the mode's zero value:
            // 0, 0.0f, null or false.
            return CachedInvokableCall<int32_t>::New(m_Target, method, args ? args->m_IntArgument : 0);
        case PersistentListenerMode::Float:
            return CachedInvokableCall<float>::New(m_Target, method, args ? args->m_FloatArgument : 0.0f);
        case PersistentListenerMode::String:
            return CachedInvokableCall<Ref<brask::String>>::New(m_Target, method,
                                                                args ? args->m_StringArgument.Get() : nullptr);
        case PersistentListenerMode::Bool:
            return CachedInvokableCall<bool>::New(m_Target, method, args ? args->m_BoolArgument : false);
    }
    return nullptr;
}

BaseInvokableCall* PersistentCall::GetObjectCall(KestoEngine::Object* target, BraskMethod* method,
                                                 ArgumentCache* arguments)
{
    // Every reference type shares one instance of the cached call; the fixed argument is checked
    // against the named type here instead of by the instance's parameter type.
    BraskClass* type = ArgumentTypeOf(arguments);
    // An argument that doesn't fit the named type is replaced by null and the listener is still
    // called. If the type name says Texture but the stored object is of an unrelated class, the
    // method receives null.
    KestoEngine::Object* argument = arguments ? arguments->m_ObjectArgument.Get() : nullptr;
    // The raw pointer is wrapped in a Ref so that the comparison uses the reference's null test,
    // as IsValid does for m_Target. GetClass is reached only for an argument that passes it.
    if (brask::Ref<KestoEngine::Object>(argument) != nullptr && !IsAssignableFrom(type, argument->GetClass()))
        argument = nullptr;
    return CachedInvokableCall<Ref<KestoEngine::Object>>::New(target, method, argument);
}

void PersistentCall::Register(brask::ClassBuilder<PersistentCall>& c)
{
    using Self = PersistentCall;
    c.Name("KestoEngine.Events", "PersistentCall", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Target", &Self::m_Target, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_MethodName", &Self::m_MethodName, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Mode", &Self::m_Mode, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_Arguments", &Self::m_Arguments, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CallState", &Self::m_CallState, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&Self::Ctor)
        .Method("get_target", &Self::get_target)
        .Method("get_methodName", &Self::get_methodName)
        .Method("get_mode", &Self::get_mode)
        .Method("get_arguments", &Self::get_arguments)
        .Method("IsValid", &Self::IsValid);
}

PersistentCallGroup* PersistentCallGroup::New()
{
    PersistentCallGroup* g = brask::NewObject<PersistentCallGroup>();
    g->Ctor();
    return g;
}

void PersistentCallGroup::Ctor()
{
    m_Calls = List<Ref<PersistentCall>>::New();
}

// Appends to invokableList without clearing it, so the caller must pass a list whose persistent
// part is empty or listeners would run twice. Records are taken in stored order, which becomes the
// order of invocation.
void PersistentCallGroup::Initialize(InvokableCallList* invokableList, KestoEventBase* kestoEventBase)
{
    if (!m_Calls)
        return;
    for (int32_t i = 0; i < m_Calls->get_Count(); ++i)
    {
        // Null entries, invalid records and records that yield no call are passed over one by one;
        // the remaining ones are still added.
        PersistentCall* call = m_Calls->get_Item(i);
        if (call == nullptr || !call->IsValid())
            continue;
        if (BaseInvokableCall* built = call->GetRuntimeCall(kestoEventBase))
            invokableList->AddPersistentInvokableCall(built);
    }
}

void PersistentCallGroup::Register(brask::ClassBuilder<PersistentCallGroup>& c)
{
    c.Name("KestoEngine.Events", "PersistentCallGroup", brask::kEngineImage)
        .Flags(BRASK_CLASS_SERIALIZABLE)
        .Field("m_Calls", &PersistentCallGroup::m_Calls, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Constructor(&PersistentCallGroup::Ctor);
}

// ---- InvokableCallList --------------------------------------------------------------------------
InvokableCallList* InvokableCallList::New()
{
    // m_Depth isn't set here, so the zero that Invoke counts from has to come with the new object.
    InvokableCallList* l = brask::NewObject<InvokableCallList>();
    l->m_PersistentCalls = List<Ref<BaseInvokableCall>>::New();
    l->m_RuntimeCalls = List<Ref<BaseInvokableCall>>::New();
    l->m_ExecutingCalls = List<Ref<List<Ref<BaseInvokableCall>>>>::New();
    return l;
}

// Removes every runtime call that matches, not just the first. With calls A, B, A2, where A and A2
// share target and method, found is A, A2 and the list ends as B. Persistent calls aren't touched,
// and a running invocation keeps its snapshot, so a listener removed midway can still be called in
// it.
void InvokableCallList::RemoveListener(brask::Object* targetObj, BraskMethod* method)
{
    List<Ref<BaseInvokableCall>>* found = List<Ref<BaseInvokableCall>>::New();
    for (int32_t i = 0; i < m_RuntimeCalls->get_Count(); ++i)
    {
        BaseInvokableCall* call = m_RuntimeCalls->get_Item(i);
        if (call && call->Find(targetObj, method))
            found->Add(call);
    }
    if (found->get_Count() == 0)
        return;
    // The survivors are gathered first and put back into the same list object, which keeps their
    // order and leaves m_RuntimeCalls pointing where it did.
    List<Ref<BaseInvokableCall>>* kept = List<Ref<BaseInvokableCall>>::New();
    for (int32_t i = 0; i < m_RuntimeCalls->get_Count(); ++i)
    {
        BaseInvokableCall* call = m_RuntimeCalls->get_Item(i);
        bool remove = false;
        // Compares by identity, so Find isn't asked a second time for each call.
        for (int32_t j = 0; j < found->get_Count() && !remove; ++j)
            remove = found->get_Item(j).Get() == call;
        if (!remove)
            kept->Add(call);
    }
    m_RuntimeCalls->Clear();
    for (int32_t i = 0; i < kept->get_Count(); ++i)
        m_RuntimeCalls->Add(kept->get_Item(i));
}

void InvokableCallList::Invoke(ObjectArray* parameters)
{
    // Each nesting depth has its own snapshot list, reused by every invocation at that depth and
    // emptied on every exit, a throw included.
    const int32_t depth = m_Depth;
    // Lists are added as deeper nesting is first reached and kept afterwards. A listener that
    // invokes its own event enters with m_Depth 1, so a second list is created and the outer one
    // is left alone.
    while (m_ExecutingCalls->get_Count() <= depth)
        m_ExecutingCalls->Add(List<Ref<BaseInvokableCall>>::New());
    List<Ref<BaseInvokableCall>>* executing = m_ExecutingCalls->get_Item(depth);
    // Persistent calls go in before runtime ones, which fixes the order of invocation. Listeners
    // added while the calls run are missing from this snapshot and first run in the next
    // invocation.
    executing->AddRange(m_PersistentCalls);
    executing->AddRange(m_RuntimeCalls);
    struct Exit
    {
        InvokableCallList* self;
        List<Ref<BaseInvokableCall>>* list;
        ~Exit()
        {
            // Clearing drops the snapshot's references, so a removed listener isn't held by it,
            // and leaves the list empty for the next AddRange at this depth.
            list->Clear();
            --self->m_Depth;
        }
    } exit{this, executing};
    // Raised only once the guard exists, so each increment has its decrement, and before the first
    // listener runs, so a nested Invoke picks the next list.
    ++m_Depth;
    // The snapshot is this depth's alone: a nested invocation snapshots into the next depth's list,
    // so its items stay where they are while the calls run.
    Ref<BaseInvokableCall>* calls = executing->begin();
    for (int32_t i = 0, n = executing->get_Count(); i < n; ++i)
    {
        BaseInvokableCall* call = calls[i];
        // AddListener doesn't check for null, so a null entry shows up here and ends the
        // invocation; the calls before it have already run.
        if (!call)
            brask::RaiseNullReference();
        call->Invoke(parameters);
    }
}

// m_Depth is one more than the index of the innermost list. In an outermost invocation it is 1 and
// list 0 is counted; with one nested inside it, list 1.
int32_t InvokableCallList::ExecutingCount()
{
    if (m_Depth == 0 || m_ExecutingCalls->get_Count() < m_Depth)
        return 0;
    return m_ExecutingCalls->get_Item(m_Depth - 1)->get_Count();
}

void InvokableCallList::Register(brask::ClassBuilder<InvokableCallList>& c)
{
    c.Name("KestoEngine.Events", "InvokableCallList", brask::kEngineImage)
        .Field("m_PersistentCalls", &InvokableCallList::m_PersistentCalls, BRASK_FIELD_PRIVATE)
        .Field("m_RuntimeCalls", &InvokableCallList::m_RuntimeCalls, BRASK_FIELD_PRIVATE)
        .Field("m_ExecutingCalls", &InvokableCallList::m_ExecutingCalls, BRASK_FIELD_PRIVATE)
        .Field("m_Depth", &InvokableCallList::m_Depth, BRASK_FIELD_PRIVATE)
        .Method("ClearPersistent", &InvokableCallList::ClearPersistent)
        .Method("Invoke", &InvokableCallList::Invoke);
}

// ---- KestoEventBase -------------------------------------------------------------------------------
void KestoEventBase::CtorBase()
{
    // Starts dirty with an empty call list, so persistent records added before the first Invoke
    // are still picked up by it.
    m_Calls = InvokableCallList::New();
    m_PersistentCalls = PersistentCallGroup::New();
    // GetClass gives the concrete event class, so m_TypeName names the derived type. The form is
    // "Namespace.Name, assembly", the one TypeFromAssemblyQualifiedName reads.
    BraskClass* k = GetClass();
    const char* assembly = brask_class_get_assemblyname(k);
    std::string name = k->FullName() + ", " + (assembly ? assembly : "");
    m_TypeName = brask_string_new_wrapper(name.c_str());
    m_CallsDirty = true;
}

brask::String* KestoEventBase::ToString()
{
    std::string text = GetClass()->FullName() + " " + GetClass()->FullName();
    return brask_string_new_wrapper(text.c_str());
}

void KestoEventBase::OnBeforeSerialize() {}

// The stored records may have changed, so calls built from the old ones are dropped; runtime
// listeners stay. Clearing and setting the flag belong together: the rebuild only appends, so the
// flag alone would duplicate persistent listeners.
void KestoEventBase::OnAfterDeserialize()
{
    if (!m_Calls)
        m_Calls = InvokableCallList::New();
    m_Calls->ClearPersistent();
    m_CallsDirty = true;
}

// The base knows no argument types and finds nothing. KestoEvent overrides this and GetDelegate
// with versions for its own parameters, which EventDefined records depend on.
BraskMethod* KestoEventBase::FindMethod_Impl(brask::String*, brask::Object*)
{
    return nullptr;
}

BaseInvokableCall* KestoEventBase::GetDelegate(brask::Object*, BraskMethod*)
{
    return nullptr;
}

// The argument type is worked out for every mode, but the overload below uses it for Object only.
BraskMethod* KestoEventBase::FindMethod(PersistentCall* call)
{
    ++s_MethodLookups;
    BraskClass* argumentType = ArgumentTypeOf(call->m_Arguments);
    return FindMethod(call->m_MethodName, call->m_Target, call->m_Mode, argumentType);
}

BraskMethod* KestoEventBase::FindMethod(brask::String* name, brask::Object* listener, PersistentListenerMode mode,
                                        BraskClass* argumentType)
{
    // Holds the single parameter class of the fixed-argument modes. Void passes it with a count of
    // 0, so its null entry isn't read.
    BraskClass* one[1] = {nullptr};
    switch (mode)
    {
        case PersistentListenerMode::EventDefined: return FindMethod_Impl(name, listener);
        case PersistentListenerMode::Void: return GetValidMethodInfo(listener, name, one, 0);
        case PersistentListenerMode::Object: one[0] = argumentType ? argumentType : EngineObjectClass(); break;
        case PersistentListenerMode::Int: one[0] = brask::ClassOf<int32_t>(); break;
        case PersistentListenerMode::Float: one[0] = brask::ClassOf<float>(); break;
        case PersistentListenerMode::String: one[0] = brask::ClassOf<brask::String>(); break;
        case PersistentListenerMode::Bool: one[0] = brask::ClassOf<bool>(); break;
        default: return nullptr;
    }
    return GetValidMethodInfo(listener, name, one, 1);
}

// Searches from the object's own class up through its bases, so a derived method is found before
// one of the same name further up. The walk stops before the root object type, whose methods can't
// be listeners. Besides exact parameter classes it accepts parameters the arguments are assignable
// to.
BraskMethod* KestoEventBase::GetValidMethodInfo(brask::Object* obj, brask::String* functionName,
                                                BraskClass* const* argumentTypes, int count)
{
    if (obj == nullptr)
        brask::RaiseNullReference();
    const std::string name = Utf8(functionName);
    BraskClass* root = brask::ClassOf<brask::Object>();
    for (BraskClass* type = obj->GetClass(); type != nullptr && type != root; type = brask_class_get_parent(type))
    {
        // The runtime's lookup: an exact match first, else a method the arguments bind to.
        BraskMethod* exact = nullptr;
        // Within a class an exact match wins wherever it stands; among merely assignable methods,
        // the first one enumerated does. With a String argument, a method taking String is
        // preferred to an overload taking the root object.
        BraskMethod* bound = nullptr;
        void* iter = nullptr;
        while (BraskMethod* m = brask_class_get_methods(type, &iter))
        {
            // The cheap tests on flags, parameter count and name come first, so parameter classes
            // are resolved only for real candidates. The count test also keeps the loop below
            // within argumentTypes.
            if ((brask_method_get_flags(m) & BRASK_METHOD_STATIC) || brask_method_is_generic_definition(m) ||
                brask_method_get_param_count(m) != count || name != brask_method_get_name(m))
                continue;
            bool same = true, binds = true;
            for (int i = 0; i < count; ++i)
            {
                BraskClass* p = brask_class_from_type(brask_method_get_param(m, i));
                same = same && p == argumentTypes[i];
                binds = binds && Binds(p, argumentTypes[i]);
            }
            if (same && !exact)
                exact = m;
            else if (binds && !bound)
                bound = m;
        }
        BraskMethod* found = exact ? exact : bound;
        if (found)
        {
            bool valid = true;
            for (int i = 0; i < count && valid; ++i)
            {
                BraskClass* p = brask_class_from_type(brask_method_get_param(found, i));
                // Rejects a match that would need boxing. An int32_t argument binds to a root
                // object parameter, but one is primitive and the other not, so the method is
                // refused and the search goes on in the base class.
                valid = p->isPrimitive == argumentTypes[i]->isPrimitive;
            }
            if (valid)
                return found;
        }
    }
    return nullptr;
}

// Does the reflection work once per change: until the flag is set again, invocations reuse the
// built calls. An event without a persistent group is valid and just has nothing to add.
void KestoEventBase::RebuildPersistentCallsIfNeeded()
{
    if (!m_CallsDirty)
        return;
    if (!m_Calls)
        m_Calls = InvokableCallList::New();
    if (m_PersistentCalls)
        m_PersistentCalls->Initialize(m_Calls, this);
    m_CallsDirty = false;
}

void KestoEventBase::Invoke(ObjectArray* parameters)
{
    // Must come before the list runs, since after construction or loading the persistent calls
    // don't exist yet.
    RebuildPersistentCallsIfNeeded();
    m_Calls->Invoke(parameters);
}

void KestoEventBase::Register(brask::ClassBuilder<KestoEventBase>& c)
{
    // m_Calls and m_CallsDirty are kept out of serialization because they are derived state:
    // OnAfterDeserialize sets the flag and the calls are rebuilt from the stored
    // m_PersistentCalls.
    c.Name("KestoEngine.Events", "KestoEventBase", brask::kEngineImage)
        .Flags(BRASK_CLASS_ABSTRACT | BRASK_CLASS_SERIALIZABLE)
        .Implements(KestoEngine::ISerializationCallbackReceiver::StaticClass())
        .Field("m_Calls", &KestoEventBase::m_Calls, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Field("m_PersistentCalls", &KestoEventBase::m_PersistentCalls, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_TypeName", &KestoEventBase::m_TypeName, BRASK_FIELD_PRIVATE)
        .Attribute(SerializeField::StaticClass())
        .Field("m_CallsDirty", &KestoEventBase::m_CallsDirty, BRASK_FIELD_PRIVATE | BRASK_FIELD_NOT_SERIALIZED)
        .Method("OnBeforeSerialize", &KestoEventBase::OnBeforeSerialize)
        .Method("OnAfterDeserialize", &KestoEventBase::OnAfterDeserialize);
}

void RegisterEventScriptingClasses()
{
    // The work is in evaluating the list, where each StaticClass call registers its class; the
    // loop body only uses the variable. The interface stands first, and KestoEventBase::Register
    // also asks for it.
    for (BraskClass* k : {KestoEngine::ISerializationCallbackReceiver::StaticClass(), ArgumentCache::StaticClass(),
                          PersistentCall::StaticClass(), PersistentCallGroup::StaticClass(),
                          InvokableCallList::StaticClass(), KestoEventBase::StaticClass(), KestoEvent<>::StaticClass()})
        (void)k;
}

// The instances the system uses.
} // namespace KestoEngine::Events

namespace KestoEngine::Events
{
// The classes of this file, for the library's registration list.
void RegisterEventsClasses()
{
    brask::ClassOf<ArgumentCache>();
    brask::ClassOf<PersistentCall>();
    brask::ClassOf<PersistentCallGroup>();
    brask::ClassOf<KestoEventBase>();
    brask::ClassOf<KestoEvent<>>();
    brask::ClassOf<KestoEvent<Ref<brask::Object>>>();
    brask::ClassOf<KestoEvent<Ref<brask::String>>>();
    brask::ClassOf<KestoEvent<float>>();
    brask::ClassOf<KestoEvent<bool>>();
    brask::ClassOf<KestoEvent<KestoEngine::Vector2>>();
    brask::ClassOf<KestoEvent<KestoEngine::Color>>();
    brask::ClassOf<InvokableCall<int32_t>>();
    // The five cached instances match the fixed-argument modes in GetRuntimeCall: Int, Float,
    // Bool, String and Object. A new mode of that kind needs its instance added here too.
    brask::ClassOf<CachedInvokableCall<int32_t>>();
    brask::ClassOf<CachedInvokableCall<float>>();
    brask::ClassOf<CachedInvokableCall<bool>>();
    brask::ClassOf<CachedInvokableCall<Ref<brask::String>>>();
    brask::ClassOf<CachedInvokableCall<Ref<KestoEngine::Object>>>();
}
} // namespace KestoEngine::Events
