// The kit's cloth over Bullet's soft body. The kit keeps, beside the soft body, each particle's
// rest position and its parent, and rebuilds the soft body's links from the triangles whenever
// the cloth tears: stretch links along every triangle edge and, with bending, a link across
// every edge that two triangles share. A particle fastened to a shape is carried by the shape.
// Tearing splits the particle at an edge stretched past tear factor x rest length: the triangles
// on the far side of the edge move to a copy of it, which writes its parent's index.
// After Bullet's solver the kit keeps a closed cloth's volume, holds the attached particles (a
// two-way attachment hands what the cloth did to its particle on to the shape's body, a
// tearable one lets go of an over-stretched particle), and moves the particles out of the
// shapes they entered and, with self collision, out of each other.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <new>
#include <utility>

#include <BulletSoftBody/btSoftBody.h>

#include "stand-ins/physics-kit/PhysicsKit.h"

void NxKitRecord(const char* op, const void* object, std::initializer_list<float> values);
bool NxKitCookingFails();
bool NxKitClothSolvesWhole();

namespace
{
constexpr uint32_t kClothMeshTag = 0x4C43544Bu; // "KTCL"
// 16-bit indices reach this many vertices; tearing stops there.
constexpr uint32_t kMaxClothVertices = 65536;

uint32_t ReadIndex(const void* triangles, uint32_t stride, bool small, uint32_t triangle, int corner)
{
    const auto* at = static_cast<const unsigned char*>(triangles) + static_cast<size_t>(triangle) * stride;
    if (small)
    {
        uint16_t w;
        std::memcpy(&w, at + corner * 2, 2);
        return w;
    }
    uint32_t d;
    std::memcpy(&d, at + corner * 4, 4);
    return d;
}

btVector3 ToBt(const NxVec3& v)
{
    return btVector3(v.x, v.y, v.z);
}

btVector3 Transform(const NxMat34& m, const btVector3& p)
{
    return btVector3(m.M[0] * p.x() + m.M[1] * p.y() + m.M[2] * p.z() + m.t.x,
                     m.M[3] * p.x() + m.M[4] * p.y() + m.M[5] * p.z() + m.t.y,
                     m.M[6] * p.x() + m.M[7] * p.y() + m.M[8] * p.z() + m.t.z);
}
// The inverse of a rigid pose applied to a point.
btVector3 InverseTransform(const NxMat34& m, const btVector3& p)
{
    const btVector3 d = p - ToBt(m.t);
    return btVector3(m.M[0] * d.x() + m.M[3] * d.y() + m.M[6] * d.z(), m.M[1] * d.x() + m.M[4] * d.y() + m.M[7] * d.z(),
                     m.M[2] * d.x() + m.M[5] * d.y() + m.M[8] * d.z());
}

bool Finite(float v)
{
    return std::isfinite(v);
}
} // namespace

struct NxKitClothMesh
{
    NxKitVector<float> points;
    NxKitVector<uint32_t> indices;
    bool tearable = false;
};

struct NxKitCloth
{
    struct Attachment
    {
        int node;
        const NxShape* shape;
        btVector3 local;
        uint32_t flags;
    };
    btSoftBodyWorldInfo info;
    btSoftBody* body = nullptr;
    btSoftBody::Material* bendMaterial = nullptr;
    NxKitVector<btVector3> rest;
    NxKitVector<float> inverseMass;
    NxKitVector<uint32_t> parents;
    NxKitVector<Attachment> attachments;
    NxKitVector<float> maxDistances;
    NxKitVector<btVector3> constrainPositions;
    // Per particle, its attachment or -1; filled at each step that has attachments.
    NxKitVector<int> attachedAt;
    // Scratch of the step, sized once: the shapes near the cloth, the self-collision cells
    // (cell key, particle) and the volume gradient.
    NxKitVector<NxShape*> nearShapes;
    NxKitVector<float> nearTriangles;     // three corners each, in the shape's frame
    NxKitVector<float> particleTriangles; // the same, near one particle
    NxKitVector<std::pair<uint64_t, int>> cells;
    NxKitVector<btVector3> gradient;
    NxKitVector<int> dropped;
    // The signed volume the rest mesh encloses (0 for an open sheet bounds nothing useful).
    btScalar restVolume = 0.0f;
    uint32_t capacity = 0;
    // The triangles change only when the cloth tears: they are written again then.
    bool trianglesChanged = true;
    // Links across shared edges exist only while the cloth bends.
    bool bending = false;
};

// ---------------------------------------------------------------------------------------------
// Cooking and cloth meshes

bool NxCookClothMesh(const NxClothMeshDesc& desc, NxStream& stream)
{
    NxKitRecord(
        "NxCookClothMesh", nullptr,
        {static_cast<float>(desc.numVertices), static_cast<float>(desc.numTriangles), static_cast<float>(desc.flags)});
    const bool small = (desc.flags & kNxClothMesh16BitIndices) != 0;
    if (NxKitCookingFails() || desc.numVertices == 0 || desc.numTriangles == 0 || desc.points == nullptr ||
        desc.triangles == nullptr || desc.pointStrideBytes < 12 || desc.numVertices > kMaxClothVertices ||
        desc.triangleStrideBytes < (small ? 6u : 12u))
        return false;
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
        for (int k = 0; k < 3; ++k)
            if (ReadIndex(desc.triangles, desc.triangleStrideBytes, small, t, k) >= desc.numVertices)
                return false;
    stream.storeDword(kClothMeshTag).storeDword(desc.numVertices).storeDword(desc.numTriangles);
    stream.storeDword((desc.flags & kNxClothMeshTearable) != 0 ? 1u : 0u);
    for (uint32_t i = 0; i < desc.numVertices; ++i)
    {
        float p[3];
        std::memcpy(p, static_cast<const unsigned char*>(desc.points) + static_cast<size_t>(i) * desc.pointStrideBytes,
                    sizeof(p));
        stream.storeFloat(p[0]).storeFloat(p[1]).storeFloat(p[2]);
    }
    for (uint32_t t = 0; t < desc.numTriangles; ++t)
        for (int k = 0; k < 3; ++k)
            stream.storeDword(ReadIndex(desc.triangles, desc.triangleStrideBytes, small, t, k));
    return true;
}

uint32_t NxClothMesh::getNbVertices() const
{
    return static_cast<uint32_t>(m_Kit->points.size() / 3);
}
uint32_t NxClothMesh::getNbTriangles() const
{
    return static_cast<uint32_t>(m_Kit->indices.size() / 3);
}
bool NxClothMesh::isTearable() const
{
    return m_Kit->tearable;
}

NxClothMesh* NxPhysicsSDK::createClothMesh(const NxStream& stream)
{
    NxKitRecord("NxPhysicsSDK::createClothMesh", this, {});
    if (stream.readDword() != kClothMeshTag)
        return nullptr;
    const uint32_t vertices = stream.readDword(), triangles = stream.readDword();
    if (vertices == 0 || triangles == 0 || vertices > kMaxClothVertices || triangles > 4 * kMaxClothVertices)
        return nullptr;
    auto* kit = new NxKitClothMesh;
    kit->tearable = stream.readDword() != 0;
    kit->points.resize(static_cast<size_t>(vertices) * 3);
    for (float& f : kit->points)
        f = stream.readFloat();
    kit->indices.resize(static_cast<size_t>(triangles) * 3);
    for (uint32_t& index : kit->indices)
    {
        index = stream.readDword();
        if (index >= vertices)
        {
            delete kit;
            return nullptr;
        }
    }
    auto* mesh = new NxClothMesh;
    mesh->m_Kit = kit;
    ++m_NbClothMeshes;
    return mesh;
}

bool NxPhysicsSDK::releaseClothMesh(NxClothMesh& mesh)
{
    NxKitRecord("NxPhysicsSDK::releaseClothMesh", this, {});
    if (mesh.m_Users > 0)
        return false;
    delete mesh.m_Kit;
    delete &mesh;
    --m_NbClothMeshes;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Cloths

void* NxCloth::operator new(size_t size)
{
    return NxKitAllocate(size);
}
void NxCloth::operator delete(void* memory)
{
    NxKitFree(memory);
}

NxCloth* NxScene::createCloth(const NxClothDesc& desc)
{
    NxKitRecord("NxScene::createCloth", this, {static_cast<float>(desc.flags)});
    const NxMeshData& data = desc.meshData;
    if (desc.clothMesh == nullptr || data.verticesPosBegin == nullptr || data.numVerticesPtr == nullptr ||
        data.maxVertices < desc.clothMesh->getNbVertices() || data.indicesBegin == nullptr ||
        data.maxIndices < desc.clothMesh->getNbTriangles() * 3 || desc.thickness <= 0.0f || desc.density <= 0.0f ||
        desc.stretchingStiffness <= 0.0f || desc.stretchingStiffness > 1.0f || desc.bendingStiffness < 0.0f ||
        desc.bendingStiffness > 1.0f || desc.dampingCoefficient < 0.0f || desc.dampingCoefficient > 1.0f ||
        ((desc.flags & kNxClfTearable) != 0 && (!desc.clothMesh->isTearable() || desc.tearFactor <= 1.0f)) ||
        desc.collisionGroup >= 32 || desc.solverIterations == 0)
        return nullptr;
    auto* cloth = new NxCloth(*this, desc);
    m_Cloths.push_back(cloth);
    return cloth;
}

void NxScene::releaseCloth(NxCloth& cloth)
{
    NxKitRecord("NxScene::releaseCloth", &cloth, {});
    auto it = std::find(m_Cloths.begin(), m_Cloths.end(), &cloth);
    if (it == m_Cloths.end())
        return;
    m_Cloths.erase(it);
    delete &cloth;
}

bool NxKitStepClothPiece(NxScene& scene)
{
    if (scene.m_PieceTime <= 0.0f)
        return false;
    while (scene.m_PieceCloth < scene.m_Cloths.size())
    {
        NxCloth& cloth = *scene.m_Cloths[scene.m_PieceCloth];
        const uint32_t group = cloth.m_Desc.collisionGroup;
        const int stage = scene.m_PieceStage++;
        const bool more = cloth.StepPiece(stage, scene.m_PieceTime, scene.getGravity(),
                                          group < kNxGroupCount ? scene.m_GroupCollision[group] : 0u);
        if (!more)
        {
            ++scene.m_PieceCloth;
            scene.m_PieceStage = 0;
        }
        // A sleeping or static cloth did nothing: its piece is no piece.
        if (more || stage > 0)
            return scene.m_PieceCloth < scene.m_Cloths.size();
    }
    return false;
}

void NxKitForgetClothShape(NxScene& scene, const NxShape& shape)
{
    for (NxCloth* cloth : scene.m_Cloths)
    {
        NxKitCloth& kit = *cloth->m_Kit;
        for (const NxKitCloth::Attachment& a : kit.attachments)
            if (a.shape == &shape)
                kit.body->setMass(a.node, kit.inverseMass[a.node] > 0.0f ? 1.0f / kit.inverseMass[a.node] : 0.0f);
        kit.attachments.erase(std::remove_if(kit.attachments.begin(), kit.attachments.end(),
                                             [&](const NxKitCloth::Attachment& a) { return a.shape == &shape; }),
                              kit.attachments.end());
    }
}

namespace
{
// Stretch links along every triangle edge and, with a bending material, links across the edges
// two triangles share; rest lengths from the rest positions.
void BuildLinks(NxKitCloth& kit)
{
    btSoftBody& body = *kit.body;
    body.m_links.resize(0);
    const btSoftBody::Node* base = &body.m_nodes[0];
    std::map<std::pair<int, int>, int> opposite; // edge -> the first triangle's third vertex
    auto addLink = [&](int a, int b, btSoftBody::Material* material) {
        body.appendLink(a, b, material);
        body.m_links[body.m_links.size() - 1].m_rl = (kit.rest[a] - kit.rest[b]).length();
    };
    for (int f = 0; f < body.m_faces.size(); ++f)
    {
        int n[3];
        for (int k = 0; k < 3; ++k)
            n[k] = static_cast<int>(body.m_faces[f].m_n[k] - base);
        for (int k = 0; k < 3; ++k)
        {
            const std::pair<int, int> edge(std::min(n[k], n[(k + 1) % 3]), std::max(n[k], n[(k + 1) % 3]));
            auto found = opposite.find(edge);
            if (found == opposite.end())
            {
                opposite.emplace(edge, n[(k + 2) % 3]);
                addLink(edge.first, edge.second, body.m_materials[0]);
            }
            else if (kit.bending && found->second >= 0)
            {
                addLink(found->second, n[(k + 2) % 3], kit.bendMaterial);
                found->second = -1;
            }
        }
    }
    body.m_bUpdateRtCst = true;
}
} // namespace

NxCloth::NxCloth(NxScene& scene, const NxClothDesc& desc)
    : userData(desc.userData), m_Scene(&scene), m_Mesh(desc.clothMesh), m_Desc(desc), m_WakeCounter(desc.wakeUpCounter),
      m_Kit(new NxKitCloth)
{
    ++m_Mesh->m_Users;
    NxKitCloth& kit = *m_Kit;
    const NxKitClothMesh& mesh = *m_Mesh->m_Kit;
    const int count = static_cast<int>(mesh.points.size() / 3);
    kit.capacity = std::min(m_Desc.meshData.maxVertices, kMaxClothVertices);
    kit.rest.resize(count);
    for (int i = 0; i < count; ++i)
        kit.rest[i] =
            Transform(desc.globalPose, btVector3(mesh.points[i * 3], mesh.points[i * 3 + 1], mesh.points[i * 3 + 2]));
    // Each particle weighs a third of its triangles' area times the density.
    NxKitVector<btScalar> masses(count, 0.0f);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
    {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        const btScalar area = 0.5f * (kit.rest[b] - kit.rest[a]).cross(kit.rest[c] - kit.rest[a]).length();
        for (uint32_t n : {a, b, c})
            masses[n] += area * desc.density / 3.0f;
    }
    for (btScalar& m : masses)
        m = std::max<btScalar>(m, 1e-6f);
    kit.info.m_gravity.setValue(0, 0, 0);
    kit.info.air_density = 0;
    kit.body = new btSoftBody(&kit.info, count, kit.rest.data(), masses.data());
    // Room for the particles tearing adds, so that node pointers stay put.
    kit.body->m_nodes.reserve(static_cast<int>(std::max<uint32_t>(kit.capacity, count)));
    kit.inverseMass.resize(count);
    for (int i = 0; i < count; ++i)
        kit.inverseMass[i] = 1.0f / masses[i];
    kit.parents.resize(count);
    for (int i = 0; i < count; ++i)
        kit.parents[i] = static_cast<uint32_t>(i);
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        kit.body->appendFace(static_cast<int>(mesh.indices[t]), static_cast<int>(mesh.indices[t + 1]),
                             static_cast<int>(mesh.indices[t + 2]));
    kit.bendMaterial = kit.body->appendMaterial();
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        kit.restVolume +=
            kit.rest[mesh.indices[t]].dot(kit.rest[mesh.indices[t + 1]].cross(kit.rest[mesh.indices[t + 2]])) / 6.0f;
    const size_t room = std::max<size_t>(kit.capacity, static_cast<size_t>(count));
    kit.attachedAt.reserve(room);
    kit.cells.reserve(room);
    kit.gradient.reserve(room);
    kit.nearShapes.resize(16);
    kit.nearTriangles.reserve(256 * 9);
    kit.particleTriangles.reserve(64 * 9);
    setFlags(m_Desc.flags);
    kit.body->updateNormals();
}

NxCloth::~NxCloth()
{
    --m_Mesh->m_Users;
    delete m_Kit->body;
    delete m_Kit;
}

void NxCloth::setFlags(uint32_t flags)
{
    NxKitRecord("NxCloth::setFlags", this, {static_cast<float>(flags)});
    const bool bendingChanged = ((flags ^ m_Desc.flags) & kNxClfBending) != 0 || m_Kit->body->m_links.size() == 0;
    m_Desc.flags = flags;
    btSoftBody& body = *m_Kit->body;
    body.m_materials[0]->m_kLST = m_Desc.stretchingStiffness;
    m_Kit->bendMaterial->m_kLST = (flags & kNxClfBending) != 0 ? m_Desc.bendingStiffness : 0.0f;
    body.m_cfg.kDP = (flags & kNxClfDamping) != 0 ? m_Desc.dampingCoefficient : 0.0f;
    // Pressure is the kit's own volume target (KeepVolume), not Bullet's gas pressure.
    body.m_cfg.kPR = 0.0f;
    body.m_cfg.kDF = m_Desc.friction;
    // The hierarchical passes add whole rounds of the link solver.
    body.m_cfg.piterations = static_cast<int>(m_Desc.solverIterations * (1 + m_Desc.hierarchicalSolverIterations));
    body.getCollisionShape()->setMargin(m_Desc.thickness);
    m_Kit->bending = (flags & kNxClfBending) != 0;
    if (bendingChanged)
        BuildLinks(*m_Kit);
}

#define NX_CLOTH_SETTER(name, field, check) \
    void NxCloth::name(float value) \
    { \
        NxKitRecord("NxCloth::" #name, this, {value}); \
        if (!Finite(value) || !(check)) \
            return; \
        m_Desc.field = value; \
        setFlags(m_Desc.flags); \
    }
NX_CLOTH_SETTER(setBendingStiffness, bendingStiffness, value >= 0.0f && value <= 1.0f)
NX_CLOTH_SETTER(setStretchingStiffness, stretchingStiffness, value > 0.0f && value <= 1.0f)
NX_CLOTH_SETTER(setDampingCoefficient, dampingCoefficient, value >= 0.0f && value <= 1.0f)
NX_CLOTH_SETTER(setThickness, thickness, value > 0.0f)
NX_CLOTH_SETTER(setSelfCollisionThickness, selfCollisionThickness, value > 0.0f)
NX_CLOTH_SETTER(setFriction, friction, value >= 0.0f && value <= 1.0f)
NX_CLOTH_SETTER(setPressure, pressure, value >= 0.0f)
NX_CLOTH_SETTER(setCollisionResponseCoefficient, collisionResponseCoefficient, value >= 0.0f)
NX_CLOTH_SETTER(setTearFactor, tearFactor, value > 1.0f)
NX_CLOTH_SETTER(setAttachmentTearFactor, attachmentTearFactor, value > 1.0f)
NX_CLOTH_SETTER(setAttachmentResponseCoefficient, attachmentResponseCoefficient, value >= 0.0f && value <= 1.0f)
#undef NX_CLOTH_SETTER

void NxCloth::setExternalAcceleration(const NxVec3& acceleration)
{
    NxKitRecord("NxCloth::setExternalAcceleration", this, {acceleration.x, acceleration.y, acceleration.z});
    if (Finite(acceleration.x) && Finite(acceleration.y) && Finite(acceleration.z))
        m_Desc.externalAcceleration = acceleration;
}

void NxCloth::attachToShape(const NxShape* shape, uint32_t attachmentFlags)
{
    NxKitRecord("NxCloth::attachToShape", this, {static_cast<float>(attachmentFlags)});
    if (shape == nullptr)
        return;
    NxBounds3 bounds;
    shape->getWorldBounds(bounds);
    const NxMat34 pose = shape->getGlobalPose();
    const float margin = m_Desc.thickness;
    NxKitCloth& kit = *m_Kit;
    for (int i = 0; i < kit.body->m_nodes.size(); ++i)
    {
        const btVector3& x = kit.body->m_nodes[i].m_x;
        if (x.x() < bounds.min.x - margin || x.y() < bounds.min.y - margin || x.z() < bounds.min.z - margin ||
            x.x() > bounds.max.x + margin || x.y() > bounds.max.y + margin || x.z() > bounds.max.z + margin)
            continue;
        kit.attachments.push_back(NxKitCloth::Attachment{i, shape, InverseTransform(pose, x), attachmentFlags});
        // A two-way particle keeps its mass in the solver: what the cloth does to it goes to the shape.
        if ((attachmentFlags & kNxClothAttachmentTwoway) == 0)
            kit.body->setMass(i, 0.0f);
    }
}

int NxCloth::getNbAttachedParticles() const
{
    return static_cast<int>(m_Kit->attachments.size());
}

void NxCloth::putToSleep()
{
    NxKitRecord("NxCloth::putToSleep", this, {});
    m_Sleeping = true;
    m_WakeCounter = 0.0f;
}

void NxCloth::wakeUp(float wakeCounterValue)
{
    NxKitRecord("NxCloth::wakeUp", this, {wakeCounterValue});
    m_Sleeping = false;
    m_WakeCounter = wakeCounterValue;
}

void NxCloth::setConstrainCoefficients(const NxClothConstrainCoefficients* coefficients, uint32_t byteStride)
{
    NxKitRecord("NxCloth::setConstrainCoefficients", this,
                {coefficients != nullptr ? coefficients->maxDistance : 0.0f, static_cast<float>(byteStride)});
    NxKitCloth& kit = *m_Kit;
    kit.maxDistances.resize(kit.body->m_nodes.size());
    for (size_t i = 0; i < kit.maxDistances.size(); ++i)
    {
        NxClothConstrainCoefficients c;
        std::memcpy(&c, reinterpret_cast<const unsigned char*>(coefficients) + i * byteStride, sizeof(c));
        kit.maxDistances[i] = std::max(0.0f, c.maxDistance);
    }
}

void NxCloth::setConstrainPositions(const NxVec3* positions, uint32_t byteStride)
{
    NxKitRecord("NxCloth::setConstrainPositions", this, {static_cast<float>(byteStride)});
    NxKitCloth& kit = *m_Kit;
    kit.constrainPositions.resize(kit.body->m_nodes.size());
    for (size_t i = 0; i < kit.constrainPositions.size(); ++i)
    {
        float p[3];
        std::memcpy(p, reinterpret_cast<const unsigned char*>(positions) + i * byteStride, sizeof(p));
        kit.constrainPositions[i] = btVector3(p[0], p[1], p[2]);
    }
}

void NxCloth::setConstrainNormals(const NxVec3*, uint32_t byteStride)
{
    NxKitRecord("NxCloth::setConstrainNormals", this, {static_cast<float>(byteStride)});
}

void NxCloth::setPositions(const void* positions, uint32_t byteStride)
{
    NxKitRecord("NxCloth::setPositions", this, {static_cast<float>(byteStride)});
    btSoftBody& body = *m_Kit->body;
    for (int i = 0; i < body.m_nodes.size(); ++i)
    {
        float p[3];
        std::memcpy(p, static_cast<const unsigned char*>(positions) + static_cast<size_t>(i) * byteStride, sizeof(p));
        body.m_nodes[i].m_x = body.m_nodes[i].m_q = btVector3(p[0], p[1], p[2]);
        body.m_nodes[i].m_v.setZero();
    }
}

uint32_t NxCloth::getNumberOfParticles() const
{
    return static_cast<uint32_t>(m_Kit->body->m_nodes.size());
}

namespace
{
// Bullet's constraint solve of a soft body, taken apart so that a step can run as pieces that
// follow one another: preparing the links, each round of the position solvers, the velocities
// from the positions reached. The same operations in the same order as
// btSoftBody::solveConstraints for a body without clusters, anchors, velocity or drift solvers
// (the kit's cloths: their attachments are the kit's own); any other body solves in one piece.
bool SolvesInRounds(const btSoftBody& body)
{
    return !NxKitClothSolvesWhole() && body.m_clusters.size() == 0 && body.m_anchors.size() == 0 &&
           body.m_cfg.viterations <= 0 && body.m_cfg.diterations <= 0 && body.m_cfg.piterations > 0;
}

void PrepareLinks(btSoftBody& body)
{
    for (int i = 0, n = body.m_links.size(); i < n; ++i)
    {
        btSoftBody::Link& link = body.m_links[i];
        link.m_c3 = link.m_n[1]->m_q - link.m_n[0]->m_q;
        link.m_c2 = 1 / (link.m_c3.length2() * link.m_c0);
    }
}

void SolvePositionRound(btSoftBody& body, int round)
{
    const btScalar ti = round / static_cast<btScalar>(body.m_cfg.piterations);
    for (int i = 0; i < body.m_cfg.m_psequence.size(); ++i)
        btSoftBody::getSolver(body.m_cfg.m_psequence[i])(&body, 1, ti);
}

void VelocitiesFromPositions(btSoftBody& body)
{
    const btScalar vc = body.m_sst.isdt * (1 - body.m_cfg.kDP);
    for (int i = 0, n = body.m_nodes.size(); i < n; ++i)
    {
        btSoftBody::Node& node = body.m_nodes[i];
        node.m_v = (node.m_x - node.m_q) * vc;
        node.m_f = btVector3(0, 0, 0);
    }
}
} // namespace

int NxCloth::SolveRounds() const
{
    return SolvesInRounds(*m_Kit->body) ? m_Kit->body->m_cfg.piterations : 0;
}

bool NxCloth::StepPiece(int piece, float dt, const NxVec3& gravity, uint32_t groups)
{
    if (m_Sleeping || (m_Desc.flags & kNxClfStatic) != 0)
        return false;
    btSoftBody& body = *m_Kit->body;
    const int rounds = SolveRounds();
    if (piece == 0)
    {
        BeginStep(dt, gravity);
        if (rounds > 0)
            PrepareLinks(body);
        return true;
    }
    if (piece <= rounds)
    {
        SolvePositionRound(body, piece - 1);
        return true;
    }
    if (rounds > 0)
        VelocitiesFromPositions(body);
    else
        body.solveConstraints();
    EndStep(dt, groups);
    return false;
}

// The step up to the constraint solve: forces, the fastened particles moved, the prediction.
void NxCloth::BeginStep(float dt, const NxVec3& gravity)
{
    NxKitCloth& kit = *m_Kit;
    btSoftBody& body = *kit.body;
    kit.info.m_gravity = (m_Desc.flags & kNxClfGravity) != 0 ? ToBt(gravity) : btVector3(0, 0, 0);
    const btVector3 acceleration = ToBt(m_Desc.externalAcceleration);
    if (!acceleration.isZero())
        for (int i = 0; i < body.m_nodes.size(); ++i)
            if (body.m_nodes[i].m_im > 0.0f)
                body.m_nodes[i].m_f += acceleration / body.m_nodes[i].m_im;
    kit.attachedAt.assign(kit.attachments.empty() ? 0 : static_cast<size_t>(body.m_nodes.size()), -1);
    for (size_t k = 0; k < kit.attachments.size(); ++k)
        kit.attachedAt[static_cast<size_t>(kit.attachments[k].node)] = static_cast<int>(k);
    // Fastened particles are carried to where their shapes are now.
    for (const NxKitCloth::Attachment& a : kit.attachments)
    {
        btSoftBody::Node& node = body.m_nodes[a.node];
        const btVector3 target = Transform(a.shape->getGlobalPose(), a.local);
        node.m_v = (target - node.m_x) / dt;
        node.m_q = node.m_x;
        node.m_x = target;
    }
    body.predictMotion(dt);
    for (const NxKitCloth::Attachment& a : kit.attachments)
        body.m_nodes[a.node].m_x = Transform(a.shape->getGlobalPose(), a.local);
    if (!kit.attachments.empty())
        ReleaseTornAttachments();
}

// The step after the constraint solve: integration, the limits, collisions, tearing, normals.
void NxCloth::EndStep(float dt, uint32_t groups)
{
    NxKitCloth& kit = *m_Kit;
    btSoftBody& body = *kit.body;
    body.integrateMotion();
    // Constrained particles stay within their maximum distance of their constraint positions.
    const int constrained = std::min<int>(
        static_cast<int>(std::min(kit.maxDistances.size(), kit.constrainPositions.size())), body.m_nodes.size());
    for (int i = 0; i < constrained; ++i)
    {
        btSoftBody::Node& node = body.m_nodes[i];
        const btVector3 offset = node.m_x - kit.constrainPositions[i];
        const btScalar length = offset.length();
        if (length > kit.maxDistances[i])
        {
            node.m_x = kit.constrainPositions[i] + (length > 0.0f ? offset * (kit.maxDistances[i] / length) : offset);
            node.m_v = (node.m_x - node.m_q) / dt;
        }
    }
    if ((m_Desc.flags & kNxClfPressure) != 0 && m_Desc.pressure > 0.0f)
        KeepVolume(dt);
    HoldAttachments(dt);
    if ((m_Desc.flags & kNxClfDisableCollision) == 0)
    {
        Collide(dt, groups);
        if ((m_Desc.flags & kNxClfSelfCollision) != 0)
            CollideWithItself();
    }
    if ((m_Desc.flags & kNxClfTearable) != 0)
        Tear();
    body.updateNormals();
    WriteResults();
}

// One step of a volume constraint on the particles: the volume the triangles enclose is moved
// to pressure x the rest volume along its gradient, each particle by its inverse mass.
void NxCloth::KeepVolume(float)
{
    NxKitCloth& kit = *m_Kit;
    btSoftBody& body = *kit.body;
    if (std::fabs(kit.restVolume) <= 1e-9f)
        return;
    const btSoftBody::Node* base = &body.m_nodes[0];
    kit.gradient.assign(static_cast<size_t>(body.m_nodes.size()), btVector3(0, 0, 0));
    btScalar volume = 0.0f;
    for (int f = 0; f < body.m_faces.size(); ++f)
    {
        const btSoftBody::Face& face = body.m_faces[f];
        const btVector3 &x0 = face.m_n[0]->m_x, &x1 = face.m_n[1]->m_x, &x2 = face.m_n[2]->m_x;
        volume += x0.dot(x1.cross(x2)) / 6.0f;
        kit.gradient[static_cast<size_t>(face.m_n[0] - base)] += x1.cross(x2) / 6.0f;
        kit.gradient[static_cast<size_t>(face.m_n[1] - base)] += x2.cross(x0) / 6.0f;
        kit.gradient[static_cast<size_t>(face.m_n[2] - base)] += x0.cross(x1) / 6.0f;
    }
    btScalar weight = 0.0f;
    for (int i = 0; i < body.m_nodes.size(); ++i)
        weight += body.m_nodes[i].m_im * kit.gradient[static_cast<size_t>(i)].length2();
    if (weight <= 0.0f)
        return;
    const btScalar lambda = (m_Desc.pressure * kit.restVolume - volume) / weight;
    for (int i = 0; i < body.m_nodes.size(); ++i)
        body.m_nodes[i].m_x += kit.gradient[static_cast<size_t>(i)] * (lambda * body.m_nodes[i].m_im);
}

// The two-way particles go back to their shapes. The solver moved them like any other: that move,
// as an impulse of the particle's mass, times the attachment response coefficient, goes to the
// shape's actor.
void NxCloth::HoldAttachments(float dt)
{
    NxKitCloth& kit = *m_Kit;
    btSoftBody& body = *kit.body;
    for (const NxKitCloth::Attachment& a : kit.attachments)
    {
        if ((a.flags & kNxClothAttachmentTwoway) == 0)
            continue;
        btSoftBody::Node& node = body.m_nodes[a.node];
        const btVector3 target = Transform(a.shape->getGlobalPose(), a.local);
        const btVector3 moved = node.m_x - target;
        node.m_x = target;
        const NxVec3 velocity = NxKitPointVelocity(a.shape->getActor(), NxVec3{target.x(), target.y(), target.z()});
        node.m_v = ToBt(velocity);
        if (node.m_im > 0.0f && !moved.isZero())
        {
            const btVector3 impulse = moved * (m_Desc.attachmentResponseCoefficient / (node.m_im * dt));
            NxKitPushActor(a.shape->getActor(), NxVec3{impulse.x(), impulse.y(), impulse.z()},
                           NxVec3{target.x(), target.y(), target.z()});
        }
    }
}

// A tearable attachment lets go of its particle when an edge from it to a free particle is
// stretched past attachment tear factor x its rest length once the shapes have carried their
// particles, before the solver shares the stretch out.
void NxCloth::ReleaseTornAttachments()
{
    NxKitCloth& kit = *m_Kit;
    btSoftBody& body = *kit.body;
    kit.dropped.clear();
    const btSoftBody::Node* base = &body.m_nodes[0];
    for (int l = 0; l < body.m_links.size(); ++l)
    {
        const btSoftBody::Link& link = body.m_links[l];
        if (link.m_material != body.m_materials[0])
            continue;
        const auto a = static_cast<size_t>(link.m_n[0] - base), b = static_cast<size_t>(link.m_n[1] - base);
        if ((kit.attachedAt[a] < 0) == (kit.attachedAt[b] < 0))
            continue;
        const int held = kit.attachedAt[a] >= 0 ? kit.attachedAt[a] : kit.attachedAt[b];
        if ((kit.attachments[static_cast<size_t>(held)].flags & kNxClothAttachmentTearable) == 0)
            continue;
        if ((link.m_n[1]->m_x - link.m_n[0]->m_x).length() > m_Desc.attachmentTearFactor * link.m_rl)
            kit.dropped.push_back(held);
    }
    if (kit.dropped.empty())
        return;
    for (int held : kit.dropped)
    {
        NxKitCloth::Attachment& a = kit.attachments[static_cast<size_t>(held)];
        if (a.shape == nullptr)
            continue;
        body.setMass(a.node, kit.inverseMass[static_cast<size_t>(a.node)] > 0.0f
                                 ? 1.0f / kit.inverseMass[static_cast<size_t>(a.node)]
                                 : 0.0f);
        kit.attachedAt[static_cast<size_t>(a.node)] = -1;
        a.shape = nullptr;
        // The shape tore away from the particle: it stays where it was.
        btSoftBody::Node& node = body.m_nodes[a.node];
        node.m_x = node.m_q;
        node.m_v.setZero();
    }
    kit.attachments.erase(std::remove_if(kit.attachments.begin(), kit.attachments.end(),
                                         [](const NxKitCloth::Attachment& a) { return a.shape == nullptr; }),
                          kit.attachments.end());
}

namespace
{
btVector3 Rotate(const NxMat34& m, const btVector3& v)
{
    return btVector3(m.M[0] * v.x() + m.M[1] * v.y() + m.M[2] * v.z(), m.M[3] * v.x() + m.M[4] * v.y() + m.M[5] * v.z(),
                     m.M[6] * v.x() + m.M[7] * v.y() + m.M[8] * v.z());
}

// The signed distance of a point in the shape's own frame from the shape's surface, and the
// outward normal there (in the same frame). False for a kind of shape the cloth does not meet
// this way (triangle meshes and height fields, met triangle by triangle). A wheel is met as a
// ball of its radius where its suspension holds it now.
bool ShapeDistance(const NxShape& shape, const btVector3& p, btScalar& distance, btVector3& normal)
{
    switch (shape.getType())
    {
        case kNxShapeSphere:
        case kNxShapeCapsule:
        case kNxShapeWheel:
        {
            btVector3 centre(0, 0, 0);
            if (shape.getType() == kNxShapeCapsule)
                centre.setY(std::clamp<btScalar>(p.y(), -0.5f * shape.getHeight(), 0.5f * shape.getHeight()));
            else if (shape.getType() == kNxShapeWheel)
                centre.setY(shape.getWheelCompression() - shape.getWheelDesc()->suspensionTravel);
            const btVector3 d = p - centre;
            const btScalar length = d.length();
            normal = length > 1e-7f ? d / length : btVector3(0, 1, 0);
            distance = length - shape.getRadius();
            return true;
        }
        case kNxShapeBox:
        {
            const NxVec3 e = shape.getDimensions();
            const btVector3 half(e.x, e.y, e.z);
            const btVector3 q(std::clamp(p.x(), -half.x(), half.x()), std::clamp(p.y(), -half.y(), half.y()),
                              std::clamp(p.z(), -half.z(), half.z()));
            const btVector3 d = p - q;
            const btScalar length = d.length();
            if (length > 0.0f)
            {
                normal = d / length;
                distance = length;
                return true;
            }
            // Inside: out through the nearest face.
            int axis = 0;
            btScalar depth = half[0] - std::fabs(p[0]);
            for (int i = 1; i < 3; ++i)
                if (half[i] - std::fabs(p[i]) < depth)
                {
                    depth = half[i] - std::fabs(p[i]);
                    axis = i;
                }
            normal.setZero();
            normal[axis] = p[axis] < 0.0f ? -1.0f : 1.0f;
            distance = -depth;
            return true;
        }
        case kNxShapeConvex:
        {
            // The hull's faces: inside, the nearest face's; outside, the face the point lies
            // farthest beyond (exact over a face, nearer than the hull at its edges and corners).
            const NxConvexMesh* hull = shape.getConvexMesh();
            if (hull == nullptr || hull->getNbPlanes() == 0)
                return false;
            const float* planes = hull->getPlanes();
            distance = -BT_LARGE_FLOAT;
            for (uint32_t i = 0; i < hull->getNbPlanes(); ++i)
            {
                const float* plane = planes + 4 * i;
                const btVector3 n(plane[0], plane[1], plane[2]);
                const btScalar d = n.dot(p) + plane[3];
                if (d > distance)
                {
                    distance = d;
                    normal = n;
                }
            }
            return true;
        }
        default: return false;
    }
}
} // namespace

namespace
{
// The point of triangle abc nearest p.
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c)
{
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const btScalar d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0.0f && d2 <= 0.0f)
        return a;
    const btVector3 bp = p - b;
    const btScalar d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0.0f && d4 <= d3)
        return b;
    const btScalar vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f)
        return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const btScalar d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0.0f && d5 <= d6)
        return c;
    const btScalar vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f)
        return a + ac * (d2 / (d2 - d6));
    const btScalar va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const btScalar denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// A triangle mesh is a thin surface: the distance of p from its nearest point on the triangle,
// negative when p has crossed to the other side of the triangle from where it was at `from`,
// and the normal towards the side it came from.
bool TriangleDistance(const btVector3& p, const btVector3& from, const btVector3& a, const btVector3& b,
                      const btVector3& c, btScalar& distance, btVector3& normal)
{
    btVector3 face = (b - a).cross(c - a);
    const btScalar area = face.length();
    if (area <= 1e-12f)
        return false;
    face /= area;
    if (face.dot(from - a) < 0.0f)
        face = -face;
    const btVector3 offset = p - ClosestOnTriangle(p, a, b, c);
    const btScalar length = offset.length();
    if (offset.dot(face) < 0.0f)
    {
        distance = -length;
        normal = face;
    }
    else
    {
        distance = length;
        normal = length > 1e-7f ? offset / length : face;
    }
    return true;
}
// A height field is solid below its surface: the height of p over the plane of the triangle
// beneath it (along the shape's Y), and that plane's upward normal. False when no triangle lies
// beneath or above p.
bool HeightFieldDistance(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c,
                         btScalar& distance, btVector3& normal)
{
    // p's place in the triangle's projection on the ground plane (x, z).
    const btScalar e1x = b.x() - a.x(), e1z = b.z() - a.z(), e2x = c.x() - a.x(), e2z = c.z() - a.z();
    const btScalar det = e1x * e2z - e2x * e1z;
    if (std::fabs(det) <= 1e-12f)
        return false;
    const btScalar px = p.x() - a.x(), pz = p.z() - a.z();
    const btScalar u = (px * e2z - e2x * pz) / det, v = (e1x * pz - px * e1z) / det;
    constexpr btScalar kEdge = -1e-5f;
    if (u < kEdge || v < kEdge || u + v > 1.0f - kEdge)
        return false;
    btVector3 face = (b - a).cross(c - a).normalized();
    if (face.y() < 0.0f)
        face = -face;
    distance = face.dot(p - a);
    normal = face;
    return true;
}
} // namespace

// Particles nearer a colliding shape than the thickness go out along the shape's normal; their
// velocity into the shape is taken away and their sliding slowed by the friction. With two-way
// collision the velocity taken, times the collision response coefficient, pushes the shape's
// actor.
void NxCloth::Collide(float, uint32_t groups)
{
    NxKitCloth& kit = *m_Kit;
    btSoftBody& body = *kit.body;
    const btScalar thickness = m_Desc.thickness;
    // The box of the particles' moves this step.
    btVector3 low = body.m_nodes[0].m_x, high = low;
    for (int i = 0; i < body.m_nodes.size(); ++i)
    {
        low.setMin(body.m_nodes[i].m_x);
        high.setMax(body.m_nodes[i].m_x);
        low.setMin(body.m_nodes[i].m_q);
        high.setMax(body.m_nodes[i].m_q);
    }
    const NxBounds3 bounds = {{low.x() - thickness, low.y() - thickness, low.z() - thickness},
                              {high.x() + thickness, high.y() + thickness, high.z() + thickness}};
    auto capacity = static_cast<uint32_t>(kit.nearShapes.size());
    uint32_t count = m_Scene->overlapAABBShapes(bounds, kNxAllShapes, capacity, kit.nearShapes.data(), groups);
    if (count > capacity)
    {
        kit.nearShapes.resize(count);
        count = m_Scene->overlapAABBShapes(bounds, kNxAllShapes, count, kit.nearShapes.data(), groups);
    }
    const bool twoWay = (m_Desc.flags & kNxClfCollisionTwoway) != 0 && m_Desc.collisionResponseCoefficient > 0.0f;
    for (uint32_t s = 0; s < count; ++s)
    {
        NxShape& shape = *kit.nearShapes[s];
        if ((shape.getFlags() & kNxTriggerEnable) != 0)
            continue;
        NxBounds3 shapeBounds;
        shape.getWorldBounds(shapeBounds);
        const NxMat34 pose = shape.getGlobalPose();
        NxActor& actor = shape.getActor();
        const bool pushes = twoWay && actor.isDynamic() && shape.getFlag(kNxShapeClothTwoway);
        // A triangle mesh or height field: its triangles near the cloth, in the shape's frame,
        // found through its tree or grid.
        const bool surface = shape.getType() == kNxShapeMesh || shape.getType() == kNxShapeHeightField;
        const bool solidBelow = shape.getType() == kNxShapeHeightField;
        if (surface)
        {
            btVector3 boxLow = InverseTransform(pose, low), boxHigh = boxLow;
            // The cloth's bounds in the shape's frame: the box around its eight turned corners.
            for (int corner = 0; corner < 8; ++corner)
            {
                const btVector3 world((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                                      (corner & 4) ? high.z() : low.z());
                const btVector3 local = InverseTransform(pose, world);
                boxLow.setMin(local);
                boxHigh.setMax(local);
            }
            const btVector3 margin(thickness, thickness, thickness);
            boxLow -= margin;
            boxHigh += margin;
            kit.nearTriangles.clear();
            NxKitNearTriangles(shape,
                               NxBounds3{{boxLow.x(), boxLow.y(), boxLow.z()}, {boxHigh.x(), boxHigh.y(), boxHigh.z()}},
                               kit.nearTriangles);
            if (kit.nearTriangles.empty())
                continue;
        }
        // Past a few triangles near the cloth, each particle asks the tree or grid for its own.
        constexpr size_t kFewTriangles = 32;
        const bool perParticle = surface && kit.nearTriangles.size() > 9 * kFewTriangles;
        for (int i = 0; i < body.m_nodes.size(); ++i)
        {
            btSoftBody::Node& node = body.m_nodes[i];
            const btVector3& x = node.m_x;
            // The particle's move this step, so that one that crossed a thin surface by more
            // than the thickness still meets it.
            btVector3 moveLow = x, moveHigh = x;
            moveLow.setMin(node.m_q);
            moveHigh.setMax(node.m_q);
            if (node.m_im <= 0.0f || moveHigh.x() < shapeBounds.min.x - thickness ||
                moveHigh.y() < shapeBounds.min.y - thickness || moveHigh.z() < shapeBounds.min.z - thickness ||
                moveLow.x() > shapeBounds.max.x + thickness || moveLow.y() > shapeBounds.max.y + thickness ||
                moveLow.z() > shapeBounds.max.z + thickness)
                continue;
            btScalar distance = BT_LARGE_FLOAT;
            btVector3 normal(0, 1, 0);
            const btVector3 local = InverseTransform(pose, x);
            if (surface)
            {
                // The triangle the particle is nearest to (or has crossed the farthest).
                const btVector3 from = InverseTransform(pose, node.m_q);
                const NxKitVector<float>* triangles = &kit.nearTriangles;
                if (perParticle)
                {
                    // The particle's move from where it was, widened by the thickness; a height
                    // field's triangle is wanted anywhere above or below the particle.
                    btVector3 moveLow = local, moveHigh = local;
                    moveLow.setMin(from);
                    moveHigh.setMax(from);
                    const btScalar reach = solidBelow ? 1e4f : thickness;
                    const NxBounds3 box = {{moveLow.x() - thickness, moveLow.y() - reach, moveLow.z() - thickness},
                                           {moveHigh.x() + thickness, moveHigh.y() + reach, moveHigh.z() + thickness}};
                    kit.particleTriangles.clear();
                    NxKitNearTriangles(shape, box, kit.particleTriangles);
                    triangles = &kit.particleTriangles;
                }
                for (size_t t = 0; t < triangles->size(); t += 9)
                {
                    const float* a = triangles->data() + t;
                    btScalar d;
                    btVector3 n;
                    const btVector3 p0(a[0], a[1], a[2]), p1(a[3], a[4], a[5]), p2(a[6], a[7], a[8]);
                    if ((solidBelow ? HeightFieldDistance(local, p0, p1, p2, d, n)
                                    : TriangleDistance(local, from, p0, p1, p2, d, n)) &&
                        d < distance)
                    {
                        distance = d;
                        normal = n;
                    }
                }
            }
            else if (!ShapeDistance(shape, local, distance, normal))
                continue;
            if (distance >= thickness)
                continue;
            normal = Rotate(pose, normal);
            node.m_x += normal * (thickness - distance);
            const NxVec3 surface = NxKitPointVelocity(actor, NxVec3{node.m_x.x(), node.m_x.y(), node.m_x.z()});
            const btVector3 shapeVelocity = ToBt(surface);
            const btVector3 relative = node.m_v - shapeVelocity;
            const btScalar into = relative.dot(normal);
            if (into >= 0.0f)
                continue;
            btVector3 sliding = relative - normal * into;
            const btScalar speed = sliding.length();
            if (speed > 0.0f)
                sliding *= std::max<btScalar>(0.0f, 1.0f - m_Desc.friction * -into / speed);
            const btVector3 velocity = shapeVelocity + sliding;
            if (pushes)
            {
                const btVector3 impulse = (node.m_v - velocity) * (m_Desc.collisionResponseCoefficient / node.m_im);
                NxKitPushActor(actor, NxVec3{impulse.x(), impulse.y(), impulse.z()},
                               NxVec3{node.m_x.x(), node.m_x.y(), node.m_x.z()});
            }
            node.m_v = velocity;
        }
    }
}

// Two particles that lie farther apart at rest than the self-collision thickness and have come
// nearer than it are moved apart to it, each by its share of the inverse masses, and lose the
// velocity with which they approach. Particles are sorted into cells of the thickness's size,
// so each looks only at the 27 cells around it.
void NxCloth::CollideWithItself()
{
    NxKitCloth& kit = *m_Kit;
    btSoftBody& body = *kit.body;
    const btScalar h = m_Desc.selfCollisionThickness;
    if (!(h > 0.0f))
        return;
    const int count = body.m_nodes.size();
    auto key = [](int64_t cx, int64_t cy, int64_t cz) {
        constexpr int64_t kBias = 1 << 20, kMask = (1 << 21) - 1;
        return (static_cast<uint64_t>((cx + kBias) & kMask) << 42) |
               (static_cast<uint64_t>((cy + kBias) & kMask) << 21) | static_cast<uint64_t>((cz + kBias) & kMask);
    };
    auto cell = [h](btScalar v) { return static_cast<int64_t>(std::floor(v / h)); };
    kit.cells.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
    {
        const btVector3& x = body.m_nodes[i].m_x;
        kit.cells[static_cast<size_t>(i)] = {key(cell(x.x()), cell(x.y()), cell(x.z())), i};
    }
    std::sort(kit.cells.begin(), kit.cells.end());
    for (int i = 0; i < count; ++i)
    {
        btSoftBody::Node& a = body.m_nodes[i];
        const int64_t cx = cell(a.m_x.x()), cy = cell(a.m_x.y()), cz = cell(a.m_x.z());
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz)
                {
                    const uint64_t k = key(cx + dx, cy + dy, cz + dz);
                    auto it = std::lower_bound(kit.cells.begin(), kit.cells.end(), std::pair<uint64_t, int>(k, 0));
                    for (; it != kit.cells.end() && it->first == k; ++it)
                    {
                        const int j = it->second;
                        if (j <= i)
                            continue;
                        btSoftBody::Node& b = body.m_nodes[j];
                        const btScalar wa = a.m_im, wb = b.m_im;
                        if (wa + wb <= 0.0f)
                            continue;
                        const btVector3 d = b.m_x - a.m_x;
                        const btScalar length = d.length();
                        if (length >= h ||
                            (kit.rest[static_cast<size_t>(i)] - kit.rest[static_cast<size_t>(j)]).length() <= h)
                            continue;
                        const btVector3 n = length > 1e-7f ? d / length : btVector3(0, 1, 0);
                        const btScalar push = (h - length) / (wa + wb);
                        a.m_x -= n * (push * wa);
                        b.m_x += n * (push * wb);
                        const btScalar approach = (b.m_v - a.m_v).dot(n);
                        if (approach < 0.0f)
                        {
                            a.m_v += n * (approach * wa / (wa + wb));
                            b.m_v -= n * (approach * wb / (wa + wb));
                        }
                    }
                }
    }
}

// Splits the first particle of each over-stretched edge while there is room: the triangles
// around it on the far side of the edge move to a copy of it.
void NxCloth::Tear()
{
    NxKitCloth& kit = *m_Kit;
    btSoftBody& body = *kit.body;
    const uint32_t limit = std::min<uint32_t>(kit.capacity, kMaxClothVertices);
    bool torn = false;
    const int links = body.m_links.size();
    const btSoftBody::Node* base = &body.m_nodes[0];
    for (int l = 0; l < links && static_cast<uint32_t>(body.m_nodes.size()) < limit; ++l)
    {
        const btSoftBody::Link& link = body.m_links[l];
        if (link.m_material != body.m_materials[0])
            continue;
        const int a = static_cast<int>(link.m_n[0] - base), b = static_cast<int>(link.m_n[1] - base);
        const btVector3 along = body.m_nodes[b].m_x - body.m_nodes[a].m_x;
        if (along.length() <= m_Desc.tearFactor * link.m_rl || body.m_nodes[a].m_im == 0.0f ||
            (!kit.attachedAt.empty() && kit.attachedAt[static_cast<size_t>(a)] >= 0))
            continue;
        // The triangles around a whose centre lies towards b go to the copy.
        NxKitVector<int> moved;
        int kept = 0;
        for (int f = 0; f < body.m_faces.size(); ++f)
        {
            btSoftBody::Face& face = body.m_faces[f];
            int corner = -1;
            for (int k = 0; k < 3; ++k)
                if (face.m_n[k] == &body.m_nodes[a])
                    corner = k;
            if (corner < 0)
                continue;
            const btVector3 centre = (face.m_n[0]->m_x + face.m_n[1]->m_x + face.m_n[2]->m_x) / 3.0f;
            if ((centre - body.m_nodes[a].m_x).dot(along) > 0.0f)
                moved.push_back(f * 3 + corner);
            else
                ++kept;
        }
        if (moved.empty() || kept == 0)
            continue;
        const btSoftBody::Node original = body.m_nodes[a];
        const btScalar mass = original.m_im > 0.0f ? 0.5f / original.m_im : 0.0f;
        body.appendNode(original.m_x, mass);
        body.setMass(a, mass);
        btSoftBody::Node& copy = body.m_nodes[body.m_nodes.size() - 1];
        copy.m_v = original.m_v;
        copy.m_q = original.m_q;
        copy.m_n = original.m_n;
        for (int m : moved)
            body.m_faces[m / 3].m_n[m % 3] = &copy;
        kit.rest.push_back(kit.rest[a]);
        kit.inverseMass.push_back(copy.m_im);
        kit.inverseMass[a] = body.m_nodes[a].m_im;
        kit.parents.push_back(static_cast<uint32_t>(a));
        torn = true;
    }
    if (torn)
    {
        BuildLinks(kit);
        kit.trianglesChanged = true;
    }
}

void NxCloth::WriteResults()
{
    NxKitCloth& kit = *m_Kit;
    const btSoftBody& body = *kit.body;
    NxMeshData& data = m_Desc.meshData;
    const uint32_t vertices = std::min<uint32_t>(static_cast<uint32_t>(body.m_nodes.size()), data.maxVertices);
    for (uint32_t i = 0; i < vertices; ++i)
    {
        const btVector3& x = body.m_nodes[static_cast<int>(i)].m_x;
        const float p[3] = {x.x(), x.y(), x.z()};
        std::memcpy(static_cast<unsigned char*>(data.verticesPosBegin) +
                        static_cast<size_t>(i) * data.verticesPosByteStride,
                    p, sizeof(p));
        if (data.verticesNormalBegin != nullptr)
        {
            const btVector3& n = body.m_nodes[static_cast<int>(i)].m_n;
            const float q[3] = {n.x(), n.y(), n.z()};
            std::memcpy(static_cast<unsigned char*>(data.verticesNormalBegin) +
                            static_cast<size_t>(i) * data.verticesNormalByteStride,
                        q, sizeof(q));
        }
    }
    *data.numVerticesPtr = vertices;
    if (!kit.trianglesChanged)
        return;
    kit.trianglesChanged = false;
    const btSoftBody::Node* base = &body.m_nodes[0];
    const bool small = (data.flags & kNxMeshData16BitIndices) != 0;
    uint32_t indices = 0;
    for (int f = 0; f < body.m_faces.size() && indices + 3 <= data.maxIndices; ++f)
        for (int k = 0; k < 3; ++k, ++indices)
        {
            const auto index = static_cast<uint32_t>(body.m_faces[f].m_n[k] - base);
            auto* at =
                static_cast<unsigned char*>(data.indicesBegin) + static_cast<size_t>(indices) * data.indicesByteStride;
            if (small)
            {
                const auto w = static_cast<uint16_t>(index);
                std::memcpy(at, &w, 2);
            }
            else
                std::memcpy(at, &index, 4);
        }
    if (data.numIndicesPtr != nullptr)
        *data.numIndicesPtr = indices;
    if (data.parentIndicesBegin != nullptr)
    {
        const uint32_t parents = std::min<uint32_t>(static_cast<uint32_t>(kit.parents.size()), data.maxParentIndices);
        for (uint32_t i = 0; i < parents; ++i)
        {
            auto* at = static_cast<unsigned char*>(data.parentIndicesBegin) +
                       static_cast<size_t>(i) * data.parentIndicesByteStride;
            if (small)
            {
                const auto w = static_cast<uint16_t>(kit.parents[i]);
                std::memcpy(at, &w, 2);
            }
            else
                std::memcpy(at, &kit.parents[i], 4);
        }
        if (data.numParentIndicesPtr != nullptr)
            *data.numParentIndicesPtr = parents;
    }
}
