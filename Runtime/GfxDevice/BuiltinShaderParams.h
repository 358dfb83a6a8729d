#pragma once
// The graphics device's built-in shader values: the names of the vectors, matrices and texture
// environments that cameras, lights, shadows and the render loops write for every draw, and the
// table of their current values. A property name interned from one of these texts points straight
// at its slot (External/fennic/Library/FastPropertyName.h), so a draw reads it without a search.
//
// Sections: counts; name lists and lookups; the value table.
#include "External/fennic/Library/texenv.h" // Fennic::TexEnv, the built-in texture slots
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

enum
{
    kShaderVecCount = 118,
    kShaderMatCount = 15,
    kShaderTexEnvCount = 14,
};

// Creates and frees the name lookups (the lists themselves are constant). The lookups below create
// them on demand as well, so a lookup never depends on who called Initialize first.
void InitializeBuiltinShaderParamNames();
void CleanupBuiltinShaderParamNames();

// Exact-text lookups; a synonym ("glstate_light0_diffuse") gives its main name's index. False and
// index untouched for any other text.
bool IsVectorBuiltinParam(const char* name, int* index);
bool IsMatrixBuiltinParam(const char* name, int* index);
bool IsTexEnvBuiltinParam(const char* name, int* index);

// The main name of an index; null for an index outside the list.
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);

// The current built-in values, indexed as the names above. Values stay until overwritten; vector
// slots keep their address for the life of the table (property sheets point into them).
class BuiltinShaderParamValues
{
public:
    const Vector4f& GetVectorParam(int index) const { return m_Vectors[index]; }
    Vector4f& GetWritableVectorParam(int index) { return m_Vectors[index]; }
    void SetVectorParam(int index, const Vector4f& value) { m_Vectors[index] = value; }

    const Matrix4x4f& GetMatrixParam(int index) const { return m_Matrices[index]; }
    void SetMatrixParam(int index, const Matrix4x4f& value) { m_Matrices[index] = value; }

    Fennic::TexEnv& GetTexEnvParam(int index) { return m_TexEnvs[index]; }

private:
    Vector4f m_Vectors[kShaderVecCount];
    Matrix4x4f m_Matrices[kShaderMatCount];
    Fennic::TexEnv m_TexEnvs[kShaderTexEnvCount];
};

// The table tagged property lookups read. The shader library holds it (its texture environments
// are the library's objects) until the graphics device backs this accessor with its own table.
BuiltinShaderParamValues& GetBuiltinShaderParamValues();
