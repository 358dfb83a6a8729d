#pragma once
#include "Runtime/Math/Vector2.h"

class Collider2D;
class Rigidbody2D;
struct ScriptingObject;

// What one side of a 2D collision sees: the other side's body and collider, its own collider,
// the contact points with the normal pointing from the other side, the velocity relative to it.
struct Collision2DView
{
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Vector2f relativeVelocity = Vector2f(0.0f, 0.0f);
    Vector2f normal = Vector2f(0.0f, 0.0f);
    int pointCount = 0;
    Vector2f points[2];
};

// The script Collision2D of a record; the scripting interface installs the maker at its start-up.
using Collision2DToScriptingFunction = ScriptingObject* (*)(const Collision2DView& view);
void SetCollision2DToScriptingConverter(Collision2DToScriptingFunction convert);
Collision2DToScriptingFunction GetCollision2DToScriptingConverter();
