// BaseCtrlCorvel: the overlay controller with a detail panel, the scene's touch handler, the
// built-in country records, an overridable Init run on the first frame and the standard narration
// and close handlers. ListPanelBaseCtrlCorvel adds a list button and a tabbed list panel that
// follow the tracking state.
//
// BaseCtrlCorvel's own creation hook finds the touch handler and reads "ConfigCountrySet"; it does
// not run the root start-up of UICtrlCorvel (a subclass that wants both declares its own creation
// hook). Its start hook runs Init and then releases the assets nothing refers to any more. The
// narration handlers and GetClose first stop the controller's tasks and all clips; the base
// registers none of them (subclasses register their own by button name).
//
// ListPanelBaseCtrlCorvel::Init registers listButton with the registry on the controller's own
// object (when there is one) to open the list panel at the top, and adds onTrackableState to the
// trackable handler's SendTrackableState; onTrackableState shows the list button exactly while
// the globe is tracked.
//
// Registered as "BaseCtrlCorvel" (m_DetailPanel) and "ListPanelBaseCtrlCorvel" (listPanel,
// listButton).
#pragma once

#include <optional>
#include <string>

#include "engine/scene/Ref.h"
#include "frame/config/CountrySetCorvel.h"
#include "overlays/base/ListPanelControlCorvel.h"
#include "overlays/base/ModeItemPanelCorvel.h"
#include "overlays/base/TouchHandlerCorvel.h"
#include "overlays/base/UICtrlCorvel.h"

namespace globe {

class BaseCtrlCorvel : public UICtrlCorvel {
 public:
  ENGINE_TYPE_NAME("BaseCtrlCorvel")
  static void Reflect(engine::TypeBuilder<BaseCtrlCorvel>& t);

  engine::Ref<ModeItemPanelCorvel> m_DetailPanel;

  void EnableUIPanel(bool enable) override;
  // No class fills it.
  virtual void showModelByName(const std::string&) {}

  void Awake() override;
  void Start() override;

  // The touch handler found at creation (tests read it).
  TouchHandlerCorvel* touchHandlerOf() const { return touchHandler.get(); }

 protected:
  virtual void Init() {}

  void PlayChinese(engine::GameObject* button);
  void PlayEnglish(engine::GameObject* button);
  void PlaySummary(engine::GameObject* button);
  void GetClose(engine::GameObject* button);
  void GetCountryImage(engine::GameObject* button);
  virtual void RegisterEvent() {}
  virtual void ShowCountry(const std::string&) {}
  // The Chinese name of the last country record whose AssetName is countryName; nullopt if none.
  std::optional<std::string> GetCountryChineseNameByAssetName(const std::string& countryName) const;

  std::string countryName;
  std::string m_AudioPath;

 private:
  // Stops the controller's tasks and every clip.
  void StopAll();

  engine::Ref<TouchHandlerCorvel> touchHandler;
  std::optional<CountrySetCorvel> countrySet;
};

class ListPanelBaseCtrlCorvel : public BaseCtrlCorvel {
 public:
  ENGINE_TYPE_NAME("ListPanelBaseCtrlCorvel")
  static void Reflect(engine::TypeBuilder<ListPanelBaseCtrlCorvel>& t);

  engine::Ref<ListPanelControlCorvel> listPanel;
  engine::Ref<engine::GameObject> listButton;

 protected:
  void Init() override;
  virtual void onTrackableState(bool enable);
  void OnListShow(engine::GameObject* button);
};

}  // namespace globe
