// The registration calls of the application frame's libraries (see engine/scene/TypeRegistry.h),
// made after engine::RegisterEngine(), in this order, by app::RegisterLibraries().
#pragma once

namespace globe {

void RegisterFrameCommonLibrary();     // frame/common
void RegisterFrameHostLibrary();       // frame/host
void RegisterFrameLessonkitLibrary();  // frame/lessonkit
void RegisterFrameFlowLibrary();       // frame/flow

}  // namespace globe
