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

#include <cstdint> // std::uint16_t

enum
{
    kShaderVecCount = 118,
    kShaderMatCount = 15,
    kShaderTexEnvCount = 14,
    kShaderInstanceMatCount = 15,
    kShaderInstanceVecCount = 1,
};

// Indices of the per-draw matrices the back ends compute from the world, view and projection
// matrices, and of the per-draw vector.
enum ShaderInstanceMatrixParam
{
    kShaderInstanceMatMVP = 0,
    kShaderInstanceMatMV,
    kShaderInstanceMatM,
    kShaderInstanceMatInvM,
    kShaderInstanceMatTransMV,
    kShaderInstanceMatInvTransMV,
    kShaderInstanceMatTexture0,
    kShaderInstanceMatTexture7 = kShaderInstanceMatTexture0 + 7,
    kShaderInstanceMatNormalMatrix,
};
enum ShaderInstanceVectorParam
{
    kShaderInstanceVecScale = 0,
};

// Creates and frees the name lookups (the lists themselves are constant). The lookups below create
// them on demand as well, so a lookup never depends on who called Initialize first.
void InitializeBuiltinShaderParamNames();
void CleanupBuiltinShaderParamNames();

// Exact-text lookups; a synonym ("glstate_light0_diffuse") gives its main name's index. False and
// index untouched for any other text; a null index pointer only asks whether the name is known.
// The per-draw names are a group of their own: "_glesNormalMatrix" is a per-draw matrix and not a
// built-in matrix.
bool IsShaderInstanceMatrixParam(const char* name, int* index);
bool IsShaderInstanceVectorParam(const char* name, int* index);
bool IsVectorBuiltinParam(const char* name, int* index);
bool IsMatrixBuiltinParam(const char* name, int* index);
// The index of a built-in vector or matrix parameter by name, or -1 when the name is none.
int BuiltinVectorIndex(const char* name);
int BuiltinMatrixIndex(const char* name);
bool IsTexEnvBuiltinParam(const char* name, int* index);

// The main name of an index; null for an index outside the list.
const char* GetShaderInstanceMatrixParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);

// Where one GPU program stage takes the per-draw values: for each per-draw matrix and the per-draw
// vector, the program's constant index (-1 when the program does not use it), its shape and its
// constant buffer (-1 for none).
class BuiltinShaderParamIndices
{
public:
    struct MatrixParamData
    {
        int gpuIndex = -1;
        std::uint16_t rows = 0;
        std::uint16_t cols = 0;
        int cbID = -1;
    };
    struct VectorParamData
    {
        int gpuIndex = -1;
        std::uint16_t dim = 0;
        int cbID = -1;
    };

    // Records where a per-draw matrix (vector) goes when the name is one; false and no change for
    // any other name.
    bool CheckMatrixParam(const char* name, int gpuIndex, int rows, int cols, int cbID);
    bool CheckVectorParam(const char* name, int gpuIndex, int dim, int cbID);

    MatrixParamData mat[kShaderInstanceMatCount];
    VectorParamData vec[kShaderInstanceVecCount];
};

// The current built-in values, indexed as the names above. Values stay until overwritten; vector
// slots keep their address for the life of the table (property sheets point into them). A fresh
// table is all zero except the light positions, which point along +x (w 0) so an unset light is a
// valid direction.
class BuiltinShaderParamValues
{
public:
    BuiltinShaderParamValues();
    // Back to the fresh values (a new device starts from them); texture environments and every
    // slot's address stay.
    void ResetValues();

    const Vector4f& GetVectorParam(int index) const { return m_Vectors[index]; }
    Vector4f& GetWritableVectorParam(int index) { return m_Vectors[index]; }
    void SetVectorParam(int index, const Vector4f& value) { m_Vectors[index] = value; }

    const Matrix4x4f& GetMatrixParam(int index) const { return m_Matrices[index]; }
    void SetMatrixParam(int index, const Matrix4x4f& value) { m_Matrices[index] = value; }

    Fennic::TexEnv& GetTexEnvParam(int index) { return m_TexEnvs[index]; }

    const Vector4f& GetInstanceVectorParam(int index) const { return m_InstanceVectors[index]; }
    void SetInstanceVectorParam(int index, const Vector4f& value) { m_InstanceVectors[index] = value; }

private:
    Vector4f m_Vectors[kShaderVecCount];
    Matrix4x4f m_Matrices[kShaderMatCount];
    Fennic::TexEnv m_TexEnvs[kShaderTexEnvCount];
    Vector4f m_InstanceVectors[kShaderInstanceVecCount];
};

// The table tagged property lookups read. The shader library holds it (its texture environments
// are the library's objects) until the graphics device backs this accessor with its own table.
BuiltinShaderParamValues& GetBuiltinShaderParamValues();
