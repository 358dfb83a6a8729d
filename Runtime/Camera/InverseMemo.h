#pragma once
// The full inverses of the last few matrices asked for, each kept beside the matrix it was found
// from. A camera standing still asks for the same inverse frame after frame (its clip-to-world
// matrix for every screen point a script unprojects, its world-to-camera frame for the shader
// values, the shadow clip inverse of every cull). An answer is given again only for the very same
// bits, so it is always what InvertMatrix4x4_Full gives for that matrix; the oldest entry is
// replaced first. One memo serves one thread.
#include <cstring> // std::memcmp

#include "Runtime/Math/Matrix4x4.h"

template <int Entries> class InverseMemo
{
public:
    // The inverse of `m` (InvertMatrix4x4_Full's output); `invertible` receives its result.
    const Matrix4x4f& Of(const Matrix4x4f& m, bool* invertible = nullptr)
    {
        for (Entry& entry : m_Entries)
            if (entry.used && std::memcmp(entry.source.m_Data, m.m_Data, sizeof(m.m_Data)) == 0)
            {
                if (invertible != nullptr)
                    *invertible = entry.invertible;
                return entry.inverse;
            }
        Entry& entry = m_Entries[m_Next];
        m_Next = (m_Next + 1) % Entries;
        entry.source = m;
        entry.invertible = InvertMatrix4x4_Full(m.GetPtr(), entry.inverse.GetPtr());
        entry.used = true;
        if (invertible != nullptr)
            *invertible = entry.invertible;
        return entry.inverse;
    }

private:
    struct Entry
    {
        Matrix4x4f source;
        Matrix4x4f inverse;
        bool invertible = false;
        bool used = false;
    };
    Entry m_Entries[Entries];
    int m_Next = 0;
};
