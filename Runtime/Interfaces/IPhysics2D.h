#pragma once
// The 2D physics module's interface. Nothing in the core reads it (the 2D physics steps through the
// player loop's hooks), so there is only a setter.

class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    virtual void FixedUpdate() = 0;
    virtual void DynamicUpdate() = 0;
};

// Replaces any earlier instance; the module installs null at its clean-up.
void SetIPhysics2D(IPhysics2D* physics);
