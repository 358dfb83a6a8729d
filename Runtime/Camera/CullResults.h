#pragma once
// One camera's culling output: what the render sequence draws from. It carries nothing until
// scene culling is built; the render manager makes a fresh one for every camera it renders.
class CullResults
{
public:
    CullResults() = default;
    CullResults(const CullResults&) = delete;
    CullResults& operator=(const CullResults&) = delete;
};
