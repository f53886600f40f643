// Primitives: the built-in meshes and CreatePrimitive, with the original's sizes.
//
//   GameObject* ball = CreatePrimitive(PrimitiveType::Sphere);   // "Sphere": MeshFilter + MeshRenderer
//
//   Plane     10 x 10 in the xz plane, facing +y, 11 x 11 vertices (10 x 10 squares), uv 0..1
//   Quad      1 x 1 in the xy plane, facing -z (towards a camera that looks down +z)
//   Cube      1 x 1 x 1, 24 vertices (4 per face, so faces have their own normals and uv)
//   Sphere    diameter 1: a uv sphere of 24 meridians and 16 rings, normals from the centre
//   Capsule   height 2 along y, radius 0.5 (two half spheres joined by a tube)
//   Cylinder  height 2 along y, radius 0.5, capped, 24 sides
// Every mesh is centred on the origin; faces wind clockwise seen from outside. The meshes are
// shared by every primitive of a kind (made on first use, again after a process reset), and the
// renderers share "Default-Material" (Standard, white).
//
// The original also adds a collider of the primitive's shape. Physics installs that through
// SetPrimitiveColliderHook; without it, primitives have no collider.
#pragma once

#include <functional>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;

// The original's numbers.
enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

// Creates an active object named after the type ("Cube") with the mesh, a renderer and, with
// the hook installed, a collider.
GameObject* CreatePrimitive(PrimitiveType type);
// The shared mesh of a type.
Mesh* GetPrimitiveMesh(PrimitiveType type);
// The shared material of primitives and of new renderers that need one.
Material* DefaultMaterial();
// Physics adds the matching collider here (called after the mesh and renderer exist).
void SetPrimitiveColliderHook(std::function<void(GameObject*, PrimitiveType)> hook);

}  // namespace engine
