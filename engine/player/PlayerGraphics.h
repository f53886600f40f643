// The player's pictures: the graphics device it draws with, its screenshots, and the script's
// `screenshot FILE.png` command (all of engine/render/gl, wired to the player here).
//
// Start opens the device unless PlayerOptions::graphics is Never: a window when the player is not
// headless (headless, with a warning, when no window can be opened), else headless EGL; a device
// that is already open and of the right kind is used, drawing as the options say until the
// player ends. Headless and OnDemand (the default), only the frames whose picture is asked for
// are drawn, and the GL context is made at the first (gl::Graphics, "Drawing on demand"); the
// final screenshot's frame is drawn when the frame or time limit ends the run, else the state
// at the end is drawn when the run stops. Screenshots are PNG files:
//   PlayerOptions::screenshotsAt   (N, FILE): the finished picture of frame N
//   PlayerOptions::screenshot      FILE: the last frame's picture, when Run ends
//   script line `WHEN screenshot FILE.png`: the finished picture of the frame the line runs before
#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Player;
struct PlayerOptions;
}  // namespace engine

namespace engine::detail {

// Opens the device for the player and schedules its screenshots; true when it opened the
// device (the player closes it again).
bool OpenPlayerGraphics(const PlayerOptions& options, Player& player);
// Closes the device the player opened, or gives a device it found its drawing mode back.
void ClosePlayerGraphics(bool owned);
// Asks for the picture of the frame about to run.
void RequestPlayerPicture();
// Writes the screen as it is now (logged on failure).
void SaveFinalScreenshot(const std::string& path);
// Screenshots of this process that could not be written.
int64_t ScreenshotFailures();
// Adds the script's `screenshot FILE.png` command.
void RegisterScreenshotCommand();

}  // namespace engine::detail
