// The frame systems: the engine's per-frame passes that are not component hooks, in one ordered
// table (FrameSystems.cpp), so that what runs in a frame is readable in one place.
//
// Every system is named "<library>.<pass>" in lower case with dashes. Within a phase the rows
// run in table order; the order column (Frame::AddSystem) places them relative to systems a test
// or a tool adds of its own. The phases and the hooks between them are engine/scene/Frame.h's.
#pragma once

namespace engine {

// Adds every row of the table to the frame (engine::RegisterEngine calls this once).
void InstallFrameSystems();

}  // namespace engine
