// Internal to engine/content: the wiring its registration call installs.
#pragma once

namespace engine::content_detail {

// The content store's text and template loaders and the scene files' address resolver.
void RegisterStoreLoaders();
// The built-in resources' text loader.
void RegisterResourceTextLoader();
// Scene and template files as resources, and the scene files' asset and scene lookups.
void RegisterSceneFileLoaders();

}  // namespace engine::content_detail
