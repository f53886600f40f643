/*
 * Collects engine log lines in two static stores, a screen list and a file queue, and serves them
 * from the frame callbacks. Awake sets both logging switches and subscribes, HandleLog fills the
 * stores, Update appends the queue to the log file and OnGUI draws the list. A failed write is
 * itself logged and comes back through HandleLog, which is why the file-level flags exist.
 */
#include "frame/common/DebugManagerCorvel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/ProcessState.h"
#include "engine/platform/Application.h"
#include "engine/scene/Codecs.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscribers.h"
#include "engine/ui/GUI.h"
#include "frame/common/Debuger.h"
#include "frame/common/detail/Registration.h"

namespace globe {

std::vector<strLog> DebugManagerCorvel::m_GuiTextLines;
std::vector<std::string> DebugManagerCorvel::m_TxtSavetoFile;

namespace {

// A failing log file is reported once until a write succeeds again, and the report itself is
// kept out of the file queue: otherwise every failed frame would queue one more line it cannot
// write.
bool g_writeFailing = false;
// Set only around the warning in WriteQueuedLines and read by HandleLog, so it relies on the
// message being delivered during that call.
bool g_reportingFailure = false;

}  // namespace

// The flags are cleared with the lists; a failure flag left set would suppress the first report
// after the reset.
void detail::RegisterDebugManagerReset() {
  engine::RegisterProcessReset([] {
    DebugManagerCorvel::m_GuiTextLines.clear();
    DebugManagerCorvel::m_TxtSavetoFile.clear();
    g_writeFailing = false;
    g_reportingFailure = false;
  });
}

void DebugManagerCorvel::Reflect(engine::TypeBuilder<DebugManagerCorvel>& t) {
  t.Field("dm_OpenDebugOut", &DebugManagerCorvel::dm_OpenDebugOut)
      .Field("dm_ShowLogInGUI", &DebugManagerCorvel::dm_ShowLogInGUI)
      .Field("dm_ShowTraceInfoInGUI", &DebugManagerCorvel::dm_ShowTraceInfoInGUI)
      .Field("dm_SaveDebugFiles", &DebugManagerCorvel::dm_SaveDebugFiles)
      .Field("fontsize", &DebugManagerCorvel::fontsize);
}

// Assert and Exception share the black of the final return. Without a default label, compilers can
// warn when a level is added.
engine::Color DebugManagerCorvel::ColorOf(engine::LogType type) {
  switch (type) {
    case engine::LogType::Error: return {1, 0, 0, 1};
    case engine::LogType::Warning: return {1, 1, 0, 1};
    case engine::LogType::Log: return {0, 1, 0, 1};
    case engine::LogType::Assert:
    case engine::LogType::Exception: break;
  }
  return {0, 0, 0, 1};
}

void DebugManagerCorvel::Awake() {
  if (!dm_OpenDebugOut) {
    Debuger::EnableLog = false;
    engine::Log::SetEnabled(false);
    return;
  }
  Debuger::EnableLog = true;
  engine::Log::SetEnabled(true);
  if (subscribed_) return;
  // The handler captures this, so it must be removed before the console goes; OnDestroy does so
  // with LogKey(), whose tag is used here.
  engine::Log::messageReceived += engine::OwnedBy<const std::string&, const std::string&, engine::LogType>(
      this, LogKey().tag, [this](const std::string& text, const std::string& stack, engine::LogType type) {
        HandleLog(text, stack, type);
      });
  subscribed_ = true;
}

void DebugManagerCorvel::OnDestroy() {
  if (!subscribed_) return;
  engine::Log::messageReceived -= LogKey();
  subscribed_ = false;
}

// Each destination has its own switch. The file queue receives the text without its stack, and a
// write-failure report can still reach the screen list.
void DebugManagerCorvel::HandleLog(const std::string& text, const std::string& stack, engine::LogType type) {
  if (dm_OpenDebugOut) AddToGui(text, type);
  // The engine's own lines often carry no stack; an empty line would say nothing.
  if (dm_ShowTraceInfoInGUI && !stack.empty()) AddToGui(stack, type);
  if (dm_SaveDebugFiles && !g_reportingFailure) m_TxtSavetoFile.push_back(text);
}

// Lines are matched by text alone, so a repeat keeps the level, colour and place of the first
// arrival. Three equal messages leave num at 2.
void DebugManagerCorvel::AddToGui(const std::string& text, engine::LogType type) {
  for (strLog& line : m_GuiTextLines) {
    if (line.log == text) {
      line.AddNum(1);
      return;
    }
  }
  // The test runs before the append: 20 lines grow to 21, while 21 lose the oldest and return to
  // 21.
  if (static_cast<int>(m_GuiTextLines.size()) > constMaxNum_ShowInGui) m_GuiTextLines.erase(m_GuiTextLines.begin());
  m_GuiTextLines.emplace_back(text, type, 0);
}

void DebugManagerCorvel::Update() {
  if (!dm_OpenDebugOut) return;
  m_DebugTextPath = (std::filesystem::path(engine::Application::persistentDataPath()) / "logInfo.txt").string();
  WriteQueuedLines();
}

void DebugManagerCorvel::WriteQueuedLines() {
  if (m_TxtSavetoFile.empty()) return;
  size_t written = 0;
  std::string failure;
  for (const std::string& line : m_TxtSavetoFile) {
    std::error_code ec;
    // Existence has to be checked before the stream opens, because append mode creates the file;
    // the byte order mark belongs only at its start.
    const bool created = !std::filesystem::exists(m_DebugTextPath, ec);
    std::ofstream out(m_DebugTextPath, std::ios::out | std::ios::app | std::ios::binary);
    if (out) {
      if (created) out << "\xEF\xBB\xBF";
      out << line << '\n';
      // Closing flushes the buffer, so the second test of the stream also catches a write that
      // fails only at that point.
      out.close();
    }
    if (!out) {
      failure = std::strerror(errno);
      break;
    }
    ++written;
  }
  // Unwritten lines stay queued in order: if the third of five fails, written is 2 and three lines
  // are tried again next frame.
  m_TxtSavetoFile.erase(m_TxtSavetoFile.begin(), m_TxtSavetoFile.begin() + static_cast<std::ptrdiff_t>(written));
  if (failure.empty()) {
    g_writeFailing = false;
    return;
  }
  if (g_writeFailing) return;
  g_writeFailing = true;
  g_reportingFailure = true;
  engine::Log::Warning("DebugManagerCorvel: cannot write " + m_DebugTextPath + ": " + failure, name());
  g_reportingFailure = false;
}

void DebugManagerCorvel::OnGUI() {
  if (!dm_OpenDebugOut || !dm_ShowLogInGUI) return;
  engine::GUILayout::BeginHorizontal();
  if (engine::GUILayout::Button("++")) fontsize = std::min(fontsize + 1, kMaxFontSize);
  if (engine::GUILayout::Button("--")) fontsize = std::max(fontsize - 1, kMinFontSize);
  engine::GUILayout::EndHorizontal();

  engine::GUIStyle style = engine::GUI::skin.label;
  // Clamped here as well as at the buttons, since fontsize is a public, reflected field that can
  // be set outside the bounds.
  style.fontSize = std::clamp(fontsize, kMinFontSize, kMaxFontSize);
  style.alignment = engine::TextAnchor::UpperLeft;
  for (const strLog& line : m_GuiTextLines) {
    style.normal.textColor = ColorOf(line.type);
    engine::GUILayout::Label("\u3010" + std::to_string(line.num) + "\u3011:" + line.log, style);
  }
}

}  // namespace globe
