#pragma once
// The timed event record of a clip and its firing: the named method is called on every script
// behaviour of the animated game object, with the one argument its signature asks for.
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/SerializationMetaFlags.h"

class Component;
struct AnimationState;

struct AnimationEvent
{
    float time = 0;
    std::string functionName;
    std::string data;
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0;
    int intParameter = 0;
    int messageOptions = 0;
    // The state that fires the event, only while its method runs (null when fired by the animator).
    AnimationState* stateSender = nullptr;

    static const char* GetTypeString() { return "AnimationEvent"; }
    static constexpr bool MightContainPPtr() { return true; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName", kAlignBytesFlag);
        transfer.Transfer(data, "data", kAlignBytesFlag);
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter");
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};

// False when the component's game object is inactive; otherwise calls the method on each script
// behaviour that has it, in component order, and answers true.
bool FireEvent(AnimationEvent& event, AnimationState* state, Component& component);
