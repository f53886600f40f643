// Two small scene components of the weather overlay:
//   LoadPicCorvel        a sprite flip-book: its sprites come from the sprite-list template
//                        "WeatherModels/LoadModels/spt/<PathPic>" (SpriteListCorvel), one flip
//                        every playSpeed seconds. The list's last sprite is never shown and the
//                        one before it stays for two flips: that is how the marker animations
//                        were timed, so the content's lists carry one spare sprite at the end.
//   FrameAnimationCorvel a development aid: while the primary pointer is held it writes the
//                        screen as "<i>.png" into outputFolder every `rate` seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"

namespace globe {

class SpriteListCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("SpriteListCorvel")
  static void Reflect(engine::TypeBuilder<SpriteListCorvel>& t);

  std::vector<engine::Ref<engine::Sprite>> m_AllSprites;
};

class LoadPicCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("LoadPicCorvel")
  static void Reflect(engine::TypeBuilder<LoadPicCorvel>& t);

  engine::Ref<engine::SpriteRenderer> img;
  std::vector<engine::Ref<engine::Sprite>> allS;
  std::string PathPic = "Pic";
  int n = 0;
  float myTime = 0;
  int startFrame = 0;
  float playSpeed = 0.1f;
  bool m_IsUpdate = false;

  void Start() override;
  void Update() override;
  void next();
};

class FrameAnimationCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("FrameAnimationCorvel")
  static void Reflect(engine::TypeBuilder<FrameAnimationCorvel>& t);

  engine::Ref<engine::Texture2D> image;
  int w = 0;
  int h = 0;
  float nextTime = 0;
  float rate = 0.3f;
  int i = 0;
  // Where the frames go: a development setting (relative paths are under the data folder).
  std::string outputFolder = "FrameCapture";

  void Start() override;
  void Update() override;

 private:
  engine::Task Capture(int number);
};

}  // namespace globe
