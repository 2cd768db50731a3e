#pragma once

#include "core/containers/BaseSacVector.h"
#include "frieze/Frise.h"

namespace TYG
{
    // Vertex welding of the frieze meshes, for VertexPCT and VertexPNC3T (instantiated in
    // WeldMeshData.cpp). Only the position and the first texture coordinate are compared.

    /// Sort order: squared distance from the origin, strictly less.
    template <class Vertex>
    bool VertexPtrPosLower(const Vertex* a, const Vertex* b);
    /// Positions closer than 1e-5 squared.
    template <class Vertex>
    bool VertexPtrPosEqual(const Vertex* a, const Vertex* b);
    /// Positions and texture coordinates both closer than 1e-5 squared.
    template <class Vertex>
    bool VertexPtrEqual(const Vertex* a, const Vertex* b);

    /// Redirects the list's indices of duplicate vertices to their reference, and snaps vertices
    /// that share a reference's position but not its texture coordinate onto the reference's
    /// position and colour. The vertex array keeps its length and order.
    template <class Vertex>
    void WeldMeshData(Frise::IndexList& list, vector<Vertex, MemoryId::ID_VECTOR>& vertices);
}
