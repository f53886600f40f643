// EventTypeName: the event types the guided step scenes exchange through the dispatcher.
#pragma once

namespace globe {

struct EventTypeName {
  // Solar-system step scene.
  static constexpr const char* START_ROTATE = "start_rotate";          // a planet focus ended: orbits and spins resume
  static constexpr const char* STOP_ROTATE = "stop_rotate";            // the camera focuses a planet: they pause
  static constexpr const char* FORBIT_FOCUS = "forbit_focus";          // planet focusing is not allowed
  static constexpr const char* ENABLE_FOCUS = "enable_focus";          // planet focusing is allowed again
  static constexpr const char* FOCUS_PLANET = "focus_planet";          // the camera flies to a planet
  static constexpr const char* INTRODUCE_PLANET = "introduce_planet";  // show the planet's card
  static constexpr const char* RECOVER_CAMERA = "recover_camera";      // the camera returns to the overview
  static constexpr const char* CLOSE_TRACK = "close_track";            // hide the orbit tracks
  static constexpr const char* OPEN_TRACK = "open_track";              // show them again
  static constexpr const char* LOAD_SCENE = "load_scene";              // declared; nothing sends it
  static constexpr const char* MUTE_STATE = "mute_state";              // the shared mute listener hears it; nothing sends it
  static constexpr const char* INTRODUCE_SEA_LAND = "introduce_sea_land";  // declared; nothing sends it
  // Earth-home step scene.
  static constexpr const char* PANEL_ITEM_PRESSED = "panel_item_pressed";  // a bottom-panel item was pressed
  static constexpr const char* SWITCH_TOPIC = "switch_topic";              // the topic changes
  static constexpr const char* MOVE_EARTH = "move_earth";                  // the earth moves to an orbit position
};

}  // namespace globe
