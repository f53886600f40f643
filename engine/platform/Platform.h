// The platform area: what the application knows of the machine and the user it runs for.
//
// Include this header to get the whole area. Every class is static; every value it keeps is
// reset by engine::ResetProcessState(). Main thread only.
//
// Application (engine/platform/Application.h)
//   persistentDataPath() / SetPersistentDataPath(path)   folder for data kept across runs
//   streamingAssetsPath() / SetStreamingAssetsPath(path) folder of data shipped with the program
//   dataPath()                                           folder of the executable
//   temporaryCachePath()                                 folder for throw-away files
//   version() identifier() productName() companyName()   the application's identity
//   SetVersion(text) SetIdentifier(text)                 identity overrides for tests
//   platform() isMobilePlatform() isEditor()             RuntimePlatform::LinuxPlayer here
//   SetPlatformForTests(platform)                        pretend to be another platform
//   targetFrameRate() / SetTargetFrameRate(fps)          -1: the platform's default pace
//   Quit(exitCode) quitRequested() exitCode()            ask the player to stop
//   quitting                                             Event<> raised by the first Quit()
//   ClearQuitForTests()                                  forget a quit request
//   OpenURL(url) IsOpenableUrl(url)                      hand an http(s) address to the browser
//   SetUrlOpener(fn)                                     replace the browser launcher (tests)
//   WaitForUrlOpenersForTests()                          wait for launched xdg-open processes
//
// Files (engine/platform/Files.h): whole files in and out; any thread
//   ReadFile(path[, maxBytes])                            Result<std::string>: every byte, or why not
//   WriteFileAtomically(path, bytes[, permissions])      Result<void>: replaced whole, or untouched
//   StagedFile::Write(path, bytes) / Commit()            the same in two steps, for sets of files
//
// PlayerPrefs (engine/platform/PlayerPrefs.h): typed preferences, one file in the data folder,
// replaced atomically on every change
//   GetString(key, default) SetString(key, value)
//   GetInt(key, default)    SetInt(key, value)
//   GetFloat(key, default)  SetFloat(key, value)
//   HasKey(key) DeleteKey(key) DeleteAll() Save()
//   filePath()                                           the store's file in the data folder
//   FailNextSaveBeforeRenameForTests()                   simulate a crash during a save
//
// Screen (engine/platform/Screen.h): the drawing surface; recorded, read back
//   width() height() SetResolution(w, h[, fullScreen])   pixels, default 1280x720
//   dpi() SetDpi(dpi)                                    default 96, 0 = unknown
//   orientation() SetOrientation(o)                      ScreenOrientation, default Portrait
//   sleepTimeout() SetSleepTimeout(t)                    seconds or SleepTimeout::NeverSleep,
//                                                        SleepTimeout::SystemSetting (default)
//   fullScreen()
//
// WebCam (engine/platform/WebCam.h): the camera devices (virtual: a picture or a folder of frames)
//   devices() SetDevices(list) Find(name)                none by default; --camera adds them
//   ParseDevice("SOURCE[,front][,rotation=DEG][,mirrored]", &why)
#pragma once

#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WebCam.h"
