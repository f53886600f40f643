// DebugManagerCorvel: the optional on-device debug console.
//
// When the engine creates it, the console decides whether logging is on at all: with
// dm_OpenDebugOut it switches the engine's logger and the Debuger switch on and listens to every
// engine log line; without it both are switched off and the console does nothing. While it
// listens it keeps the lines in a shared screen list (the same text counts up instead of
// repeating; at most 21 lines, the oldest dropped first), draws them with the immediate-mode GUI
// coloured by level, and queues them for "logInfo.txt" in the data folder, which it appends to
// once per frame.
//
// The screen list and the file queue are static, so they outlive the console's scene. A console
// stops listening when it is destroyed: a scene that is loaded again brings a new console that
// subscribes once, so no line is counted or written twice, and no handler of a destroyed console
// is ever called.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace globe {

// One line of the screen list.
struct strLog {
  std::string log;
  engine::LogType type = engine::LogType::Log;
  // How many more times the same text arrived (0 for a new line).
  uint32_t num = 0;

  strLog() = default;
  strLog(std::string text, engine::LogType level, uint32_t count) : log(std::move(text)), type(level), num(count) {}
  void AddNum(uint32_t n) { num += n; }
};

class DebugManagerCorvel : public engine::MonoBehaviour {
 public:
  ENGINE_TYPE_NAME("DebugManagerCorvel")
  static void Reflect(engine::TypeBuilder<DebugManagerCorvel>& t);

  // Line limit of the screen list: one more than this is the most it holds.
  static constexpr int constMaxNum_ShowInGui = 20;
  // Bounds of the on-screen font size that the "++" and "--" buttons keep to.
  static constexpr int kMinFontSize = 6;
  static constexpr int kMaxFontSize = 96;

  bool dm_OpenDebugOut = true;
  bool dm_ShowLogInGUI = true;
  bool dm_ShowTraceInfoInGUI = false;
  bool dm_SaveDebugFiles = false;
  std::string m_DebugTextPath;
  int fontsize = 12;

  // Shared by every console, for the rest of the run (reset only with the process state).
  static std::vector<strLog> m_GuiTextLines;
  static std::vector<std::string> m_TxtSavetoFile;

  // The on-screen colour of a level.
  static engine::Color ColorOf(engine::LogType type);

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

 private:
  void HandleLog(const std::string& text, const std::string& stack, engine::LogType type);
  static void AddToGui(const std::string& text, engine::LogType type);
  // Appends the queued lines to the log file; stops at the first line that cannot be written.
  void WriteQueuedLines();
  engine::HandlerKey LogKey() const { return {this, 1}; }

  bool subscribed_ = false;
};

}  // namespace globe
