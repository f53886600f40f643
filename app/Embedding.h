/* The embedding interface: how a host application runs the globe inside its own process.
 *
 * The host links libglobe_app.so and drives the application frame by frame from one thread of
 * its own (its "main" thread: every call below except globe_send_message must come from it):
 *
 *   static void on_message(const char* message, void* user) { ... "SCENE_LOADED" ... }
 *
 *   const char* args[] = {"globe", "--data", "/tmp/globe", "--scene", "DownloadManager"};
 *   globe_set_message_callback(on_message, NULL);
 *   if (globe_start(5, args) != 0) return;            // same options as the globe executable
 *   globe_send_message("SceneRoot", "getMuteStatus", "on");
 *   while (globe_step() == 1) { ... }                 // one frame per call
 *   int code = globe_stop();
 *
 * Messages in: globe_send_message(object, method, argument) calls the method of the first
 * active scene object of that name, at the next frame's main-loop drain. Only a method a
 * component of that object registered as callable, taking one string or nothing, is called;
 * anything else is logged and ignored (see engine/platform/HostChannel.h). It may be called
 * from any thread, and before globe_start (the message then waits for the first frame).
 *
 * Messages out: the callback receives every bare message string the application sends to its
 * host, on the thread that calls globe_step (or globe_start, for messages sent while the first
 * scene starts). The string is valid only during the call.
 *
 * Everything is logged to standard error. An embedded run has no default frame limit: it ends
 * when the application quits or at --frames/--seconds, and globe_step then answers 0.
 */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*globe_message_callback)(const char* message, void* user);

/* Starts the application with a command line as main() receives it (argv[0], the program name,
 * is skipped; argc 0 and argv NULL give the defaults). Returns 0 when started, 1 when the first
 * scene cannot start, 2 for bad options or a bad script (the reason is logged), -1 when a run has
 * already been started and not stopped. */
int globe_start(int argc, const char* const* argv);

/* Runs one frame. Returns 1 while the run goes on, 0 once it has ended (no frame is run then),
 * -1 when nothing was started. */
int globe_step(void);

/* Queues a host message for the running application. A NULL argument is "". Returns 0 when
 * queued, -1 when object or method is NULL or empty. Safe from any thread. */
int globe_send_message(const char* object, const char* method, const char* argument);

/* Sets the function that receives the messages the application sends (NULL: none). The user
 * pointer is passed back with every message. Stays set across runs. */
void globe_set_message_callback(globe_message_callback callback, void* user);

/* Ends the run: destroys every scene object and resets the engine, so that globe_start may
 * start a new run. Returns the run's exit code (the application's quit code, else 0), or -1
 * when nothing was started. */
int globe_stop(void);

#ifdef __cplusplus
}
#endif
