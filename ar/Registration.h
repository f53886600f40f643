// The registration calls of the AR layer's libraries (see engine/scene/TypeRegistry.h), made
// after the frame's (frame/Registration.h), in this order, by app::RegisterLibraries().
#pragma once

namespace globe {

void RegisterArTrackingLibrary();   // ar/tracking
void RegisterArLessonLibrary();     // ar/lesson
void RegisterArModesLibrary();      // ar/modes
void RegisterArImageLibrary();      // ar/image
void RegisterArPhotoLibrary();      // ar/photo
void RegisterArCatalogueLibrary();  // ar/catalogue
void RegisterArDataLibrary();       // ar/data
void RegisterArSampleLibrary();     // ar/sample

}  // namespace globe
