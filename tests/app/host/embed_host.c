/* A host of libglobe_app.so, written in C as a host application would be: starts the application
 * with the command line it is given, runs it to its end, stops it, and prints what it saw. */
#include <stdio.h>

#include "app/Embedding.h"

static int g_messages = 0;

static void on_message(const char* message, void* user) {
  (void)message;
  (void)user;
  ++g_messages;
}

int main(int argc, char** argv) {
  globe_set_message_callback(on_message, NULL);
  int started = globe_start(argc, (const char* const*)argv);
  printf("started %d\n", started);
  if (started != 0) return 1;
  int frames = 0;
  while (globe_step() == 1) ++frames;
  printf("frames %d\n", frames + 1);
  printf("stopped %d\n", globe_stop());
  return 0;
}
