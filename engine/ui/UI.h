// The UI toolkit in one include: layout, canvases, graphics, controls, the event system and the
// immediate-mode GUI, with the original platform's semantics (each header explains its part).
//
// Namespaces follow the original: RectTransform, Canvas, CanvasGroup, CanvasRenderer,
// RectTransformUtility, GUI and GUILayout are in `engine`; the components of the UI library and
// the event system are in `engine::ui`. Every component is registered under its original class
// name with its original field names, so scene files can carry them.
//
// Frame: input sampling, then (Input phase) the UI pass places and lays out every canvas tree
// and the current EventSystem dispatches pointer events; CrossFades advance in the Animation
// phase; the UI pass runs again in the Render phase, then Canvas::willRenderCanvases, then the
// GUI pass and the OnGUI hooks.
//
// --- layout (RectTransform.h, RectTransformUtility.h, LayoutUtility.h, LayoutGroup.h, ...) -----
// RectTransform::anchorMin() / SetAnchorMin(v)        lower-left anchor, fractions of the parent
// RectTransform::anchorMax() / SetAnchorMax(v)        upper-right anchor
// RectTransform::pivot() / SetPivot(v)                the point that sits at anchoredPosition
// RectTransform::sizeDelta() / SetSizeDelta(v)        size minus the anchor area's size
// RectTransform::anchoredPosition() / Set...          pivot offset from the anchor reference point
// RectTransform::anchoredPosition3D() / Set...        the same with the local z
// RectTransform::offsetMin() / offsetMax() / Set...   corners relative to the anchors
// RectTransform::rect()                               the rectangle in the own local space
// RectTransform::GetLocalCorners() / GetWorldCorners()  bottom-left, top-left, top-right, bottom-right
// RectTransform::SetSizeWithCurrentAnchors(axis, s)   size along an axis, anchors kept
// RectTransform::SetInsetAndSizeFromParentEdge(e, inset, size)  anchor to one parent edge
// RectTransform::ForceUpdateRectTransforms()          place this subtree now
// RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, p, cam, out)  screen to local
// RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, p, cam, out)  screen to world
// RectTransformUtility::RectangleContainsScreenPoint(rt, p, cam, padding)    hit test
// RectTransformUtility::WorldToScreenPoint(cam, p) / ScreenPointToRay(cam, p)
// RectTransformUtility::Usable(cam) / PlaceCanvas(...)  a living camera; a camera canvas's pose
// LayoutUtility::GetMinSize / GetPreferredSize / GetFlexibleSize(rt, axis)
// LayoutRebuilder::ForceRebuildLayoutImmediate(rt)    rebuild one layout subtree now
// HorizontalLayoutGroup, VerticalLayoutGroup           padding, spacing, childAlignment,
//                                                      childControl*, childForceExpand*, childScale*
// GridLayoutGroup                                      cellSize, spacing, startCorner, startAxis,
//                                                      constraint, constraintCount
// LayoutElement                                        min/preferred/flexible sizes, ignoreLayout
// ContentSizeFitter                                    horizontalFit/verticalFit: Unconstrained,
//                                                      MinSize, PreferredSize
// AspectRatioFitter                                    aspectMode (None, WidthControlsHeight,
//                                                      HeightControlsWidth, FitInParent,
//                                                      EnvelopeParent), aspectRatio
//
// --- canvases (Canvas.h, CanvasScaler.h, CanvasGroup.h, CanvasRenderer.h) ----------------------
// Canvas::renderMode() / SetRenderMode(m)             ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace
// Canvas::worldCamera() / SetWorldCamera(c)           camera of camera and world canvases
// Canvas::planeDistance() / SetPlaneDistance(d)       distance of a camera canvas
// Canvas::sortingOrder() / SetSortingOrder(n)         drawing order of root (and overriding) canvases
// Canvas::overrideSorting() / SetOverrideSorting(on)  a nested canvas sorts on its own
// Canvas::scaleFactor() / SetScaleFactor(s)           screen pixels per canvas unit (roots)
// Canvas::referencePixelsPerUnit()                    sprite pixels per canvas unit
// Canvas::isRootCanvas() / rootCanvas()               the top-most canvas
// Canvas::pixelRect() / renderOrder()                 screen area; place in the drawing order
// Canvas::ForceUpdateCanvases()                       run the UI pass now
// Canvas::willRenderCanvases                          Event<> before the renderer draws the canvases
// CanvasScaler                                        uiScaleMode, referenceResolution,
//                                                      screenMatchMode, matchWidthOrHeight, scaleFactor,
//                                                      referencePixelsPerUnit; Handle() applies now
// CanvasGroup::alpha / interactable / blocksRaycasts / ignoreParentGroups (Set...)
// CanvasGroup::AlphaAt(t) / InteractableAt(t) / BlocksRaycastsAt(t)   combined values at t
// CanvasRenderer::GetAlpha/SetAlpha, GetColor/SetColor  the tint fades draw through
// CanvasRenderer::GetInheritedAlpha()                 own alpha times the canvas groups'
//
// --- graphics (Graphic.h, Image.h, RawImage.h, Text.h, Mask.h, Shadow.h) -----------------------
// Graphic::color() / SetColor(c)                      own colour
// Graphic::raycastTarget() / SetRaycastTarget(on)     takes raycasts
// Graphic::raycastPadding                             hit area padding
// Graphic::canvas() / canvasRenderer() / depth()      its canvas, renderer, drawing order
// Graphic::Raycast(p, cam)                            hit after the filters above it
// Graphic::CrossFadeColor(c, t, unscaled, useAlpha, useRGB) / CrossFadeAlpha(a, t, unscaled)
// Graphic::SetAllDirty / SetLayoutDirty / SetVerticesDirty / SetMaterialDirty
// Graphic::Register/UnregisterDirty{Layout,Vertices,Material}Callback(fn, key)
// Graphic::SetNativeSize()                            size to the content's pixels
// Image::sprite / overrideSprite / type / preserveAspect / fillCenter (accessors)
// Image::fillMethod / fillOrigin / fillAmount (0..1) / fillClockwise (accessors)
// Image::pixelsPerUnit() / GetDrawingRect()           density; the area the sprite covers
// RawImage::texture / uvRect (accessors)
// Text::text / font / fontSize / fontStyle / lineSpacing / characterSpacing / alignment (accessors)
// Text::horizontalOverflow / verticalOverflow / supportRichText / resizeTextForBestFit (accessors)
// Text::preferredWidth() / preferredHeight()          sizes of the laid-out text
// Text::cachedTextGenerator() / cachedTextGeneratorForLayout()  lines and line starts
// Mask::showMaskGraphic, RectMask2D::padding          clip raycasts (and drawing) to a rectangle
// RectMask2D::ClipRectFor(t, out)                     the clip area of an element
// Shadow / Outline                                    effectColor, effectDistance, useGraphicAlpha
//
// --- controls (Selectable.h, Button.h, Toggle.h, Slider.h, Scrollbar.h, ScrollRect.h) ----------
// Selectable::interactable() / SetInteractable(on)    own switch
// Selectable::IsInteractable()                        own switch and the canvas groups above
// Selectable::transition / colors / spriteState / targetGraphic (accessors), navigation
// Selectable::currentSelectionState() / Select()
// Button::onClick                                     BoundEvent<>: scene calls and listeners
// Button::Press()                                     click from code
// Toggle::isOn() / SetIsOn(on) / SetIsOnWithoutNotify(on)
// Toggle::group() / SetGroup(g), onValueChanged (BoundEvent<bool>), graphic, toggleTransition
// ToggleGroup::allowSwitchOff, NotifyToggleOn(t), AnyTogglesOn(), ActiveToggles()
// ToggleGroup::GetFirstActiveToggle(), SetAllTogglesOff(notify), EnsureValidState()
// Slider::value() / SetValue(v) / SetValueWithoutNotify(v) / normalizedValue() / Set...
// Slider::minValue / maxValue / wholeNumbers / direction / fillRect / handleRect (accessors)
// Slider::onValueChanged                              BoundEvent<float>
// Scrollbar::value / size / numberOfSteps / direction / handleRect (accessors), onValueChanged
// ScrollRect::content / viewport / horizontal / vertical / movementType / elasticity / inertia
// ScrollRect::decelerationRate / scrollSensitivity, onValueChanged (BoundEvent<Vector2>)
// ScrollRect::normalizedPosition() / horizontal... / vertical... (and Set...)
// ScrollRect::velocity() / SetVelocity(v) / StopMovement()
// ScrollRect::horizontalScrollbar / verticalScrollbar (accessors)
//
// --- events (EventSystem.h, ExecuteEvents.h, EventData.h, BaseRaycaster.h, EventTrigger.h) -----
// EventSystem::current() / SetCurrent(es)             the event system that runs
// EventSystem::pixelDragThreshold                     pixels before a drag begins (10)
// EventSystem::RaycastAll(data, results)              every raycaster's hits, sorted
// EventSystem::IsPointerOverGameObject([pointerId])   the pointer's last raycast hit something
// EventSystem::SetSelectedGameObject(go) / currentSelectedGameObject()
// ExecuteEvents::Execute(go, data, handler)           deliver to go's handlers
// ExecuteEvents::ExecuteHierarchy(go, data, handler)  deliver to the first handler upwards
// ExecuteEvents::GetEventHandler<H>(go) / CanHandleEvent<H>(go)
// IPointer{Enter,Exit,Down,Up,Click}Handler, I{InitializePotentialDrag,BeginDrag,Drag,EndDrag,
//   Drop,Scroll,UpdateSelected,Select,Deselect,Move,Submit,Cancel}Handler
// PointerEventData                                    position, delta, pressPosition, pointerId,
//                                                      button, clickCount, pointerEnter,
//                                                      pointerPress(), pointerDrag, dragging, ...
// BaseRaycaster                                       Raycast, eventCamera, sort priorities
// GraphicRaycaster                                    the canvas's raycaster
// StandaloneInputModule                               touches, else the mouse (pointer -1)
// EventTrigger::triggers / AddEntry(type)             per-event BoundEvent<BaseEventData*> lists
//
// --- tweens (UITweens.h; the tweening library's UI shortcuts) ----------------------------------
// DOAnchorPos / DOAnchorPosX / DOAnchorPosY / DOAnchorPos3D / DOSizeDelta / DOPivot(rt, end, t)
// DOColor(graphic, c, t) / DOFade(graphic, a, t) / DOFade(canvasGroup, a, t)
// DOFillAmount(image, f, t) / DOValue(slider, v, t)
// DONormalizedPos / DOHorizontalNormalizedPos / DOVerticalNormalizedPos(scrollRect, p, t)
//
// --- immediate-mode GUI (GUI.h) -----------------------------------------------------------------
// GUI::Label(rect, text[, style]) / Box(...)          draw a text / box
// GUI::Button(rect, text[, style])                    draw a button; true when clicked
// GUI::skin / color / contentColor / backgroundColor / enabled
// GUILayout::Label / Button / Box(text[, style][, options])   flowing versions
// GUILayout::BeginHorizontal / EndHorizontal / BeginVertical / EndVertical / Space / BeginArea
// GUIStyle::fontSize / normal.textColor / alignment / wordWrap / padding / margin; CalcSize(text)
// GUI::drawCommands()                                 what OnGUI drew this frame (the renderer's)
#pragma once

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UITweens.h"
