// The 2-D board lessons: a screen-filling map board with plane and section views played by
// timelines (TimeUIControllerUtil), an information panel that slides up with the chosen view's
// text, a narration per view and a home button. The board's markers are laid over the scaled
// picture by the screen-aligned base (UIAlignUtil), from which the manager derives.
//
// Each module is a row of kBoardModules (BoardFamily.h); its classes register under the module's
// own names: "<Module>UIManager", "<Module>Datas" (the loader the manager adds to itself) and
// "<Module>TouchEvent" (TouchEvent.h).
//
// Start-up: the manager's first frame adds the loader, which reads "<Module>_Data/data.xml"
// (root "Root", repeated "SubTitle" entries of "ID" and "Content"; a later ID replaces an earlier
// one). Then both tabs are tinted selectedColor, the panel is put below view and closed, the
// area overlay shown, the holes aligned, both timelines initialised (their entries still hold
// their initial values) and both views hidden; the click "<Module>_Audio/clickAudio.mp3" is
// requested and the loading mask goes. When the click has arrived the buttons are bound, each
// with the click as its own sound: home, replay, panel toggle, plane tab, section tab, area toggle.
//
// A tab press restarts its view's timeline from its initial state, resets and hides the other
// view, opens the panel with the view's text (its height twice the laid-out text's, at the end of
// the frame) when the data file has one, pauses the narration and requests
// "<Module>_Audio/<pressed name>.ogg", which plays when it arrives. The pressed control is the UI
// image under the pointer; its object name keys the text and the narration.
//
// Broken content never keeps the user on the board: a data file that is missing or not
// well-formed is reported in one log line and the board opens without texts; a click that does
// not load leaves the buttons silent but bound. Narration requests race: only the clip of the
// latest press plays, an earlier one arriving later is dropped.
//
// Registered as "BoardFrame.UIManager" and "BoardFrame.Datas" (abstract, with the fields) and per
// module as above. Main loop only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tasks/Task.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/xml/XmlRecord.h"
#include "frame/lessonkit/TimeUIControllerUtil.h"
#include "frame/lessonkit/UIAlignUtil.h"
#include "lessons/board/BoardFamily.h"

namespace globe::board {

// The data loader: the board's texts by the ID of the control they explain.
class BoardDatas : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("BoardFrame.Datas")

  struct SubTitle {
    std::string ID;
    std::string Content;
    static void DescribeXml(engine::XmlRecord<SubTitle>& x) {
      x.Element("ID", &SubTitle::ID).Element("Content", &SubTitle::Content);
    }
  };
  struct Root {
    std::vector<SubTitle> SubTitles;
    static void DescribeXml(engine::XmlRecord<Root>& x) { x.Root("Root").List("SubTitle", &Root::SubTitles); }
  };

  Root root;
  bool hasRoot = false;  // the file was read into root
  std::map<std::string, SubTitle> infoDic;

  virtual const BoardRow& Row() const = 0;

  // Loads and indexes the data file, then calls callback once: also, after one log line, when
  // the file is missing or not well-formed (the board then has no texts).
  void ReadData(std::function<void()> callback);

 private:
  engine::Task Read(std::function<void()> callback);
};

template <const BoardRow& R>
class BoardDatasOf final : public BoardDatas {
 public:
  const BoardRow& Row() const override { return R; }
};

class BoardUIManager : public UIAlignUtil {
 public:
  ENGINE_TYPE_NAME("BoardFrame.UIManager")

  // The panel's anchored y when open, and the strip of it left in view when closed.
  static constexpr float kOpenY = 0;
  static constexpr float kClosedStrip = 80;

  // --- fields (declaration order) ---
  engine::Ref<engine::RectTransform> Mask;
  engine::Ref<engine::RectTransform> map_recttransform;
  engine::Ref<engine::RectTransform> homeBtn;
  engine::Ref<engine::RectTransform> toogleBtn;
  engine::Ref<engine::RectTransform> audioBtn;
  engine::Ref<engine::RectTransform> planeBtn;
  engine::Ref<engine::RectTransform> sectionBtn;
  engine::Ref<engine::RectTransform> toogleDSState;
  std::vector<engine::Ref<engine::Sprite>> DSStateSprites;
  bool isToogleDSState = true;
  bool isToogleInitState = false;
  engine::Ref<engine::ui::Text> textInfoContent;
  engine::Ref<engine::RectTransform> InfoRectTransform;
  engine::Ref<engine::CanvasGroup> areaGroup;
  engine::Ref<engine::GameObject> planeObject;
  engine::Ref<TimeUIControllerUtil> planeTimeC;  // looked up on planeObject, or set in the scene by a board without one
  engine::Ref<engine::GameObject> sectionObject;
  engine::Ref<TimeUIControllerUtil> sectionTimeC;
  engine::Color selectedColor = engine::Color::white();
  engine::Color unSelectedColor = engine::Color::white();
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<BoardDatas> datas;  // the module's loader, added at start-up

  virtual const BoardRow& Row() const = 0;

  void Start() override;
  void PlaneInit();
  engine::Task UpdateTextRectSize();

  // The press handlers, reached through each button's click entry with the image pressed.
  void OnHome(engine::GameObject* pressed);
  void OnReplay(engine::GameObject* pressed);
  void OnPanelToggle(engine::GameObject* pressed);
  void OnPlaneTab(engine::GameObject* pressed);
  void OnSectionTab(engine::GameObject* pressed);
  void OnAreaToggle(engine::GameObject* pressed);

  static void Reflect(engine::TypeBuilder<BoardUIManager>& t);

 protected:
  // Adds the module's loader to the manager's object.
  virtual BoardDatas* AddDatas() = 0;
  // The board once its data file is read; ends by requesting the click (LoadClickThenBind).
  virtual void OnDataLoaded();
  // Binds the buttons, each with the click (none when it did not load) as its own sound.
  virtual void BindButtons(engine::AudioClip* click);

  engine::Task LoadClickThenBind();
  // Binds button's click entry to handler with the image under the pointer (the button itself
  // when nothing is hit).
  void Bind(engine::RectTransform* button, std::function<void(engine::GameObject*)> handler, engine::AudioClip* click);
  // Pauses the narration and requests "<Module>_Audio/<name>.ogg", which plays on arrival unless
  // a later press has asked for another.
  void RequestNarration(const std::string& name);
  // Pauses the narration; a clip of an earlier press still on its way is dropped.
  void SilenceNarration();

 private:
  void ShowView(engine::GameObject* pressed, bool plane);

  int narrationRequest_ = 0;  // the latest press's number; older arrivals are dropped
};

template <const BoardRow& R>
class BoardUIManagerOf final : public BoardUIManager {
 public:
  const BoardRow& Row() const override { return R; }

 protected:
  BoardDatas* AddDatas() override { return gameObject()->AddComponent<BoardDatasOf<R>>(); }
};

}  // namespace globe::board
