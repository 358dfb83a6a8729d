#pragma once
// The four-lane float vector, the replicated scalar and the rigid transform (translation,
// rotation, scale) of Torvel data, with their stored forms ("float4" of x, y, z, w; "xform" of
// t, q, s). Lanes run x, y, z, w in memory; quaternions keep the scalar part in w.
namespace math
{
struct alignas(16) float4
{
    float x, y, z, w;

    constexpr float4() : x(0), y(0), z(0), w(0) {}
    constexpr float4(float ax, float ay, float az, float aw) : x(ax), y(ay), z(az), w(aw) {}
    bool operator==(const float4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    float& operator[](int i) { return (&x)[i]; }
    float operator[](int i) const { return (&x)[i]; }

    static const char* GetTypeString() { return "float4"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(z, "z");
        transfer.Transfer(w, "w");
    }
};

// One float replicated in all four lanes: the form in which weights and ratios reach vector code.
struct alignas(16) float1
{
    float x, y, z, w;

    constexpr float1() : x(0), y(0), z(0), w(0) {}
    constexpr float1(float v) : x(v), y(v), z(v), w(v) {}
    constexpr operator float() const { return x; }
};

// Identity: t = (0, 0, 0, 0), q = (0, 0, 0, 1), s = (1, 1, 1, 1).
struct xform
{
    float4 t;
    float4 q;
    float4 s;

    constexpr xform() : t(0, 0, 0, 0), q(0, 0, 0, 1), s(1, 1, 1, 1) {}
    constexpr xform(const float4& at, const float4& aq, const float4& as) : t(at), q(aq), s(as) {}
    bool operator==(const xform& o) const { return t == o.t && q == o.q && s == o.s; }

    static const char* GetTypeString() { return "xform"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(t, "t");
        transfer.Transfer(q, "q");
        transfer.Transfer(s, "s");
    }
};
} // namespace math
