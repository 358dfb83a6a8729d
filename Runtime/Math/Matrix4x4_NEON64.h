#pragma once

// Bulk 4×4 routines for skinning and rendering. Each output column is computed as
// a.col0·b[4c] + a.col1·b[4c+1] + a.col2·b[4c+2] + a.col3·b[4c+3] with fused multiply-adds
// in that order (std::fma), so results are bit-identical on every machine.

class Matrix4x4f;

void CopyMatrix_NEON(const float* src, float* dst);
// dst = transpose of src; src and dst must differ.
void TransposeMatrix4x4_NEON(const Matrix4x4f* src, Matrix4x4f* dst);
// out = a × b; out may be a or b.
void MultiplyMatrices4x4_NEON(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out);
// out[i] = a[i] × b[i] for i < count (count ≥ 1). out may be the same array as a or b: each
// result is stored only after its own operands were read.
void MultiplyMatrixArray4x4_NEON(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, int count);
// out[i] = base × a[i] × b[i] for i < count (count ≥ 1); skinning calls it in place with out == a.
void MultiplyMatrixArrayWithBase4x4_NEON(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b,
                                         Matrix4x4f* out, int count);
