// The library's one registration call (see engine/scene/TypeRegistry.h): every type it defines,
// under the name scene data uses, and its other wiring.
#include "engine/Registration.h"

#include "engine/scene/TypeRegistry.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TextSpacing.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// Each call pairs a type with the type it names as its base, and the string leaves out the C++
// namespace: both ui::Button and Canvas go by their bare names, so two types from different
// namespaces must not be given the same string. Changing a string cuts off scene data that still
// holds the old name, even if the C++ class keeps its own.
void RegisterUiLibrary() {
  RegisterType<ui::BaseRaycaster, ui::UIBehaviour>("BaseRaycaster");
  // A base may be listed after the types built on it: Selectable has its own call much further
  // down, and UIBehaviour comes last. The list therefore can't be read as base-first.
  RegisterType<ui::Button, ui::Selectable>("Button");
  RegisterType<Canvas, Behaviour>("Canvas");
  RegisterType<CanvasGroup, Behaviour>("CanvasGroup");
  // Registered on Component, where Canvas and CanvasGroup above name Behaviour.
  RegisterType<CanvasRenderer, Component>("CanvasRenderer");
  RegisterType<ui::CanvasScaler, ui::UIBehaviour>("CanvasScaler");
  RegisterType<ui::EventSystem, ui::UIBehaviour>("EventSystem");
  // Names MonoBehaviour as its base, unlike its neighbours here, which lead back to UIBehaviour.
  RegisterType<ui::EventTrigger, MonoBehaviour>("EventTrigger");
  RegisterType<ui::Graphic, ui::UIBehaviour>("Graphic");
  RegisterType<ui::GraphicRaycaster, ui::BaseRaycaster>("GraphicRaycaster");
  RegisterType<ui::Image, ui::Graphic>("Image");
  // The input modules form a chain of three, each naming the one before it as its base, so a
  // module put between two of them means changing the base in the following call as well.
  RegisterType<ui::BaseInputModule, ui::UIBehaviour>("BaseInputModule");
  RegisterType<ui::PointerInputModule, ui::BaseInputModule>("PointerInputModule");
  RegisterType<ui::StandaloneInputModule, ui::PointerInputModule>("StandaloneInputModule");
  RegisterType<ui::LayoutGroup, ui::UIBehaviour>("LayoutGroup");
  RegisterType<ui::HorizontalOrVerticalLayoutGroup, ui::LayoutGroup>("HorizontalOrVerticalLayoutGroup");
  RegisterType<ui::HorizontalLayoutGroup, ui::HorizontalOrVerticalLayoutGroup>("HorizontalLayoutGroup");
  RegisterType<ui::VerticalLayoutGroup, ui::HorizontalOrVerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterType<ui::GridLayoutGroup, ui::LayoutGroup>("GridLayoutGroup");
  RegisterType<ui::LayoutElement, ui::UIBehaviour>("LayoutElement");
  RegisterType<ui::ContentSizeFitter, ui::UIBehaviour>("ContentSizeFitter");
  RegisterType<ui::AspectRatioFitter, ui::UIBehaviour>("AspectRatioFitter");
  RegisterType<ui::Mask, ui::UIBehaviour>("Mask");
  RegisterType<ui::RectMask2D, ui::UIBehaviour>("RectMask2D");
  RegisterType<ui::PhysicsRaycaster, ui::BaseRaycaster>("PhysicsRaycaster");
  RegisterType<ui::RawImage, ui::Graphic>("RawImage");
  // The string matches the ENGINE_TYPE_NAME in RectTransform.h, and the base matches the class
  // declaration there; keep all of them in step.
  RegisterType<RectTransform, Transform>("RectTransform");
  RegisterType<ui::ScrollRect, ui::UIBehaviour>("ScrollRect");
  RegisterType<ui::Scrollbar, ui::Selectable>("Scrollbar");
  RegisterType<ui::Selectable, ui::UIBehaviour>("Selectable");
  RegisterType<ui::Shadow, ui::UIBehaviour>("Shadow");
  RegisterType<ui::Outline, ui::Shadow>("Outline");
  RegisterType<ui::Slider, ui::Selectable>("Slider");
  RegisterType<ui::Text, ui::Graphic>("Text");
  RegisterType<ui::TextSpacing, ui::UIBehaviour>("TextSpacing");
  RegisterType<ui::Toggle, ui::Selectable>("Toggle");
  RegisterType<ui::ToggleGroup, ui::UIBehaviour>("ToggleGroup");
  RegisterType<ui::UIBehaviour, Behaviour>("UIBehaviour");
}

}  // namespace engine
