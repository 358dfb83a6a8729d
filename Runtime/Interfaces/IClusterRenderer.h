#pragma once
// Cluster rendering has no module in this player: nothing installs an instance, so the getter
// always answers null and the player loop's cluster branch never runs.

class IClusterRenderer
{
public:
    virtual ~IClusterRenderer() = default;
};

IClusterRenderer* GetIClusterRenderer();
