// Waypoint loaders and map configurations: traced pixel runs of the texture file set (one entry per
// map texture, frame/config/TextureFileSetCorvel.h) made into path objects with configured flow
// arrows (FlowArrows.h). They run while content is built (tools/waypoints), not in the app: the
// paths they make are stored in the content.
//
//   ThreeDMapConfiguration   lays the runs over a map plane in world space: 1000 units across for
//                            a 2048-pixel map, the plane lying flat (x across, z up the map)
//   BaseLoadWayPointsCorvel  the loader on the path template: points, time of one run, arrows
//   LoadSpriteRenderWayPointsCorvel   the same over a sprite map (100 pixels per unit)
//   TwoDMapConfigurationCorvel, Load2DWayPointsCorvel   screen-space paths under a canvas
//
// A set that names no entry of the texture file set, or whose Count is more than the currents it
// holds, is refused with an error naming the file; nothing is made from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "frame/config/TextureFileSetCorvel.h"

namespace engine {
class RectTransform;
class TweenPath;
}  // namespace engine

namespace globe {

class BaseLoadWayPointsCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("BaseLoadWayPointsCorvel")
  static void Reflect(engine::TypeBuilder<BaseLoadWayPointsCorvel>& t);

  float timeDurationForShort = 2.0f;
  float lengthGap = 53.0f;

  virtual std::vector<engine::Vector3> GetPoints(const std::vector<CustomVectorCorvel>& cusVecs, engine::Vector3 axisP);
  virtual void GetTimeAndNum(float& duration, int& arrownum);

  // Makes this object's path from the run and configures its arrows; then this loader and the
  // object's own arrow component are destroyed (the finished path keeps path, trail, controller
  // and arrows). An absent run does nothing.
  void Load(const std::optional<std::vector<CustomVectorCorvel>>& cusVecs, engine::Vector3 axisP, float trailTime,
            engine::Color arrowColor, engine::Material* trailMat, const std::string& templateName);

 protected:
  engine::TweenPath* Path() const;
};

class LoadSpriteRenderWayPointsCorvel : public BaseLoadWayPointsCorvel {
 public:
  ENGINE_TYPE_NAME("LoadSpriteRenderWayPointsCorvel")
  static void Reflect(engine::TypeBuilder<LoadSpriteRenderWayPointsCorvel>&) {}

  std::vector<engine::Vector3> GetPoints(const std::vector<CustomVectorCorvel>& cusVecs, engine::Vector3 axisP) override;
  void GetTimeAndNum(float& duration, int& arrownum) override;
};

class Load2DWayPointsCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("Load2DWayPointsCorvel")
  static void Reflect(engine::TypeBuilder<Load2DWayPointsCorvel>&) {}

  void Load(const std::optional<std::vector<CustomVectorCorvel>>& cusVecs, engine::RectTransform* parent,
            engine::Vector3 addposition);
  // The same with nothing added; the trail and colour arguments are not used.
  void Load(const std::optional<std::vector<CustomVectorCorvel>>& cusVecs, engine::RectTransform* parent,
            float trailTime, engine::Color arrowColor, engine::Material* trailMat);
};

class ThreeDMapConfiguration : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("ThreeDMapConfiguration")
  static void Reflect(engine::TypeBuilder<ThreeDMapConfiguration>& t);

  engine::Ref<engine::Texture> tex;
  float m_trailTime = 2.5f;
  std::optional<TextureFileSetCorvel> set;
  engine::Ref<engine::GameObject> northPlane;
  std::string m_TemplateName = "OceanCurrent_3DFather";
  engine::Vector3 startP;
  engine::Ref<engine::Material> trailMat;
  engine::Color arrowColor = engine::Color::white();

  engine::Result<void> InitArrows();
  engine::Result<void> LoadDataFromFile();
};

class TwoDMapConfigurationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("TwoDMapConfigurationCorvel")
  static void Reflect(engine::TypeBuilder<TwoDMapConfigurationCorvel>& t);

  engine::Ref<engine::Texture> tex;
  engine::Vector3 addposition;
  std::optional<TextureFileSetCorvel> set;

  engine::Result<void> InitArrows();
  engine::Result<void> LoadDataFromFile();
};

// The texture file set's file for a texture name ("XML/{0}/{0}_All"), for messages.
std::string TextureFileSetPath(const std::string& texName);
// The entry of set for texName with Count currents to read, or the error naming the file.
engine::Result<const TextureFileDataCorvel*> CheckedFileData(const std::optional<TextureFileSetCorvel>& set,
                                                              const std::string& texName);

}  // namespace globe
