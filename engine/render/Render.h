// The render area: the 3-D world's data model, as the GPU backend draws it.
//
// Everything here lives on the CPU and knows no GPU API: cameras, lights, shaders (descriptions
// chosen by name), materials (property maps), textures (pixels), meshes (vertex arrays),
// renderers, particles and model import. A backend (OpenGL, installed through RenderBackend)
// draws it each frame and answers the few calls that need the GPU (ReadPixels). Each class's
// header explains its rules; this page lists the whole public surface, one line per call.
//
// --- Camera (Camera.h) ---------------------------------------------------------------------------
//   Camera::main()                          the first enabled camera tagged "MainCamera"
//   Camera::allCameras()                    enabled cameras of active objects, by depth
//   fieldOfView / SetFieldOfView            vertical field of view, degrees (default 60)
//   orthographic, orthographicSize          projection kind; half height of an orthographic view
//   nearClipPlane, farClipPlane             clip distances (0.3, 1000)
//   aspect / SetAspect / ResetAspect        width / height of the pixel rect, or fixed
//   rect / SetRect                          normalised viewport; pixelRect / SetPixelRect in pixels
//   pixelWidth, pixelHeight, targetSize     sizes of the viewport and of what it draws into
//   depth                                   draw order (lower first)
//   clearFlags                              Skybox, SolidColor, Depth, Nothing
//   backgroundColor                         the SolidColor clear colour
//   cullingMask, DrawsLayer(layer)          layers drawn (-1: all)
//   targetTexture / SetTargetTexture        draw into a RenderTexture instead of the screen
//   projectionMatrix / Set / Reset          OpenGL-style projection, or one's own
//   worldToCameraMatrix / Set / Reset       OpenGL-style view (camera space looks down -z)
//   cameraToWorldMatrix                     its inverse
//   WorldToScreenPoint(p)                   pixels from the bottom-left, z = depth along forward
//   WorldToViewportPoint(p)                 0..1 across the viewport, z = depth
//   ScreenToWorldPoint(p), ViewportToWorldPoint(p)   the world point at depth p.z
//   ScreenToViewportPoint, ViewportToScreenPoint     between the two 2-D spaces
//   ScreenPointToRay(p), ViewportPointToRay(p)       rays from the near plane (z ignored)
//   CopyFrom(other)                         take another camera's settings and pose
//
// --- Light (Light.h) ------------------------------------------------------------------------------
//   Light::allLights()                      enabled lights of active objects
//   type, color, intensity, range, spotAngle, shadows, shadowStrength, cullingMask
//
// --- Shader (Shader.h) ----------------------------------------------------------------------------
//   Shader::Find(name)                      the built-in shader, or null and a warning
//   Shader::FindOrFallback(name)            the shader, or the magenta error shader and a warning
//   Shader::Exists(name), Shader::Names()   ask without a warning; every known name
//   Shader::ErrorShader()                   "Hidden/InternalErrorShader"
//   Shader::Register(desc)                  add or replace a shader description
//   desc(), program(), state(), renderQueue(), FindProperty(name), isSupported()
//
// --- Material (Material.h) ------------------------------------------------------------------------
//   Material::Create(shader, name)          a new material; Create(material) copies one
//   Material::FromText(json, name, ctx)     parse a ".mat" file
//   shader / SetShader                      a null shader is ignored
//   color, mainTexture, mainTextureOffset, mainTextureScale      _Color, _MainTex, _MainTex_ST
//   SetColor/GetColor, SetVector/GetVector, SetFloat/GetFloat, SetInt/GetInt   by property name
//   SetTexture/GetTexture, SetTextureOffset/Get, SetTextureScale/Get            texture properties
//   HasProperty(name)                       declared by the shader
//   renderQueue / SetRenderQueue            -1: the shader's queue
//   EnableKeyword, DisableKeyword, IsKeywordEnabled, shaderKeywords
//   CopyPropertiesFromMaterial(other)       take every value (not the shader)
//   renderState()                           the shader's state with the material's overrides
//
// --- Textures (Texture2D.h, RenderTexture.h; Texture.h and Sprite.h are shared with the UI) --------
//   Texture2D::Create(w, h, format, mipChain, name)   RGBA32, ARGB32, RGB24, Alpha8, R8, BGRA32
//   Texture2D::FromImage(bytes, name)       decode PNG or JPEG into a new texture
//   Texture2D::whiteTexture/blackTexture/grayTexture/normalTexture   4x4 defaults
//   GetPixel, SetPixel                      one pixel (wrapMode for coordinates outside)
//   GetPixels, SetPixels, GetPixels32, SetPixels32    all or a block, rows from the bottom
//   GetRawTextureData, LoadRawTextureData   bytes in the format's layout
//   Apply()                                 hand the changes to the GPU
//   Resize(w, h[, format, mipChain])        new size, pixels reset
//   LoadImage(bytes)                        replace with a PNG (ARGB32) or JPEG (RGB24)
//   EncodeToPNG(), EncodeToJPG(quality)     encode (JPEG quality 1..100, default 75)
//   ReadPixels(rect, x, y)                  copy from RenderTexture::active() or the screen
//   wrapMode(U/V), filterMode, anisoLevel   sampling state
//   RenderTexture::Create(w, h, depth, format, name)  a draw target
//   RenderTexture::GetTemporary / ReleaseTemporary    pooled targets
//   RenderTexture::active / SetActive       the ReadPixels source (null: the screen)
//   Create, Release, IsCreated, DiscardContents, depth, format, antiAliasing
//   Sprite::Create(texture, rect, pivot01, pixelsPerUnit)   (Sprite.h)
//   WebCamTexture::Create(device, w, h, fps)         a camera device's picture (WebCamTexture.h)
//   devices, Play, Pause, Stop, isPlaying, deviceName, videoRotationAngle, videoVerticallyMirrored
//
// --- Meshes and renderers (Mesh.h, Renderer.h, Primitives.h) --------------------------------------
//   Mesh::Create(name), Mesh::CreateCopy(mesh, name)
//   vertices, normals, tangents, uv, uv2, colors, colors32, boneWeights, bindposes  (Set...)
//   triangles / SetTriangles(list)          all triangles / one submesh of them
//   SetTriangles(list, submesh), GetTriangles(submesh), SetIndices, GetIndices, GetTopology
//   subMeshCount / SetSubMeshCount, vertexCount
//   bounds, RecalculateBounds, RecalculateNormals, RecalculateTangents, Clear, MarkDynamic
//   Renderer::allRenderers()                enabled renderers of active objects
//   sharedMaterial(s) / SetSharedMaterial(s)          the assets
//   material(s) / SetMaterial(s)                      the renderer's own copies
//   bounds(), localBounds(), localToWorldMatrix()     where it is
//   enabled, isVisible, sortingOrder, sortingLayerName, shadowCastingMode, receiveShadows
//   MeshFilter: sharedMesh / SetSharedMesh, mesh() (own copy) / SetMesh
//   MeshRenderer: drawnMesh()
//   SkinnedMeshRenderer: sharedMesh, bones, rootBone, localBounds, BakeMesh, skinnedMesh
//   CreatePrimitive(type)                   Plane, Quad, Cube, Sphere, Capsule, Cylinder
//   GetPrimitiveMesh(type), DefaultMaterial(), SetPrimitiveColliderHook(fn)
//   SortingLayer::layers / SetLayers / GetLayerValueFromName / IsValid     (SortingLayer.h)
//
// --- Lines, sprites, particles, sky (LineRenderer.h, SpriteRenderer.h, ParticleSystem.h, Skybox.h) --
//   LineRenderer: positionCount, SetPosition(s), GetPosition(s), useWorldSpace, loop, BakeMesh
//   TrailRenderer: time, minVertexDistance, emitting, autodestruct, positionCount, GetPosition, Clear
//   both: widthCurve, widthMultiplier, start/endWidth, colorGradient, start/endColor,
//         alignment (View, TransformZ), textureMode (Stretch, Tile, ...), BuildGeometry(view, out)
//   SpriteRenderer: sprite, color, flipX, flipY, drawMode, size, BuildGeometry(out)
//   SpriteMask: sprite, alphaCutoff (kept for a masking pass; nothing is clipped by it yet)
//   ParticleSystem: main(), emission(), shape(), colorOverLifetime(), sizeOverLifetime()
//                   Play, Stop, Pause, Clear, Simulate(t), Emit(n)
//                   isPlaying, isPaused, isStopped, isEmitting, particleCount, time, particles()
//   ParticleSystemRenderer: renderMode, BuildGeometry(cameraRight, cameraUp, out)
//   Skybox: material;  RenderSettings: skybox, SkyboxFor(camera), ambientLight, fog...
//
// --- Models (ModelImporter.h, SubAssets.h) ---------------------------------------------------------
//   ModelImporter::Import(bytes, name, options)   glTF/GLB bytes into a Model (a Prefab)
//   ModelImporter::ImportFile(path), Load(path)   from a file (Load: owned by the engine)
//   Model: meshes(), materials(), textures()      what the template refers to
//   SubAssets::Find(key), KeyOf(asset)            "Models/Globe#meshes/0" and back
//
// --- Resources (RenderResources.cpp) ---------------------------------------------------------------
//   Texture2D and Sprite from .png/.jpg/.jpeg; Material from .mat; Model (as Prefab) from .gltf/.glb.
//
// --- What a backend reads, each frame -----------------------------------------------------------------
//   Camera::allCameras() in order: pixelRect() of targetSize(), clearFlags/backgroundColor,
//     RenderSettings::SkyboxFor(camera) for Skybox clears, projectionMatrix(), worldToCameraMatrix(),
//     cullingMask (against gameObject()->layer()), targetTexture().
//   Renderer::allRenderers(): by type (dynamic_cast) —
//     MeshRenderer: drawnMesh() submesh i with sharedMaterials()[i] (extra materials draw the last
//       submesh again), localToWorldMatrix();
//     SkinnedMeshRenderer: skinnedMesh() (posed by its bones), localToWorldMatrix();
//     LineRenderer/TrailRenderer: BuildGeometry(camera position) in world space;
//     SpriteRenderer: BuildGeometry(), sortingLayerValue()/sortingOrder();
//     ParticleSystemRenderer: BuildGeometry(camera right, camera up);
//   ordered by material->renderState().queue: opaque front to back, queues above GeometryLast
//   (transparentSort) back to front; "DepthMask" (1990) writes depth with colour mask 0.
//   Material: shader()->program() and desc().properties for defaults, vectorValues(),
//     floatValues(), textureValues() (texture + scale/offset as _ST), keywords, renderState().
//   Mesh and Texture2D: version() against GpuSlot::uploadedVersion in gpu(); pixels32() (RGBA,
//     bottom row first), sampling(); Texture2D::whiteTexture() etc. for unset textures by the
//     property's defaultTexture name.
//   Light::allLights(), RenderSettings::ambientLight()/fog for the lit programs.
//   Sets Renderer::SetIsVisible. Installs RenderBackend (ReadPixels, Release*).
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ModelImporter.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Skybox.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SubAssets.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
