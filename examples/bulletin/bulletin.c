/* The smallest game on the bridge road: it shows the news bulletin and ends when the player closes
 * it. Build it against an installed kit (see CMakeLists.txt); the argument is its data folder. */
#define _POSIX_C_SOURCE 200112L
#include <gsk/game_window.h>
#include <gsk/tendril.h>
#include <stdio.h>
#include <time.h>

static volatile int closed;

static void onResult(const char* json) {
  printf("bulletin: %s\n", json);
  closed = 1;
}

int main(int argc, char** argv) {
  const char* dataFolder = argc > 1 ? argv[1] : "";
  const struct timespec frame = {0, 16666667};
  const char* state = NULL;
  int frames;

  GameWindow_Attach(0); /* this game has no window: the bulletin gets one of its own */
  PlatformSDK_SetUserDataPath(dataFolder);
  PlatformSDK_SetupGlobalConfig(NULL, "{\"server\":true,\"gameHandle\":0}", NULL);
  GlasswingSetUserDataPath(dataFolder);
  GlasswingSetLanguage("en-us");
  GlasswingSetupGlobalConfig("prod", "{\"region\":\"sg\",\"disableTickEvent\":true}", "");
  GlasswingInitSync();

  /* A bulletin needs the host. Its first answer to this question shows that it is up. */
  for (frames = 0; !state && frames < 600 && !GameWindow_Pump(); ++frames) {
    state = BulletinSDK_GetRedDotState("news");
    nanosleep(&frame, NULL);
  }
  if (!state) {
    fputs("the host did not start\n", stderr);
    return 1;
  }
  GlasswingNativeStringFree(state);

  BulletinSDK_OpenBulletin("news", onResult, NULL);
  while (!closed && !GameWindow_Pump()) { /* a frame of the game */
    GlasswingTickEvent();                 /* runs onResult */
    nanosleep(&frame, NULL);
  }
  GameWindow_Detach();
  return closed ? 0 : 1;
}
