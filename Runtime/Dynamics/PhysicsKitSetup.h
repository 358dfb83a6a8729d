#pragma once
// The allocator and error stream the engine gives the physics kit (PhysicsKitSetup.cpp); the SDK
// and scene accessors are declared with the physics manager.
class NxUserAllocator;
class NxUserOutputStream;

// Allocations under the physics label, 16-byte aligned.
NxUserAllocator& GetPhysicsAllocator();
// Kit errors as engine errors (code 206 dropped), assertions as assertions, prints as log lines.
NxUserOutputStream& GetPhysicsErrorStream();
