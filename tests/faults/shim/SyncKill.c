/* Preloaded into the game by the fault tests: counts the disk syncs (fsync, fdatasync) and kills
 * the process with SIGKILL at the one numbered GRAINFALL_KILL_AT_SYNC, before it reaches the disk.
 * SQLite syncs at every commit, so the tests kill the game at each of its saves in turn.
 * GRAINFALL_SYNC_COUNT_FILE, when set, always holds the number of syncs so far. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static long syncs;
static long killAt = -1;
static const char* countFile;

__attribute__((constructor)) static void ReadSettings(void) {
  const char* at = getenv("GRAINFALL_KILL_AT_SYNC");
  if (at != NULL) killAt = atol(at);
  countFile = getenv("GRAINFALL_SYNC_COUNT_FILE");
}

static void CountSync(void) {
  ++syncs;
  if (countFile != NULL) {
    FILE* out = fopen(countFile, "w");
    if (out != NULL) {
      fprintf(out, "%ld\n", syncs);
      fclose(out);
    }
  }
  if (syncs == killAt) raise(SIGKILL);
}

typedef int (*SyncCall)(int);

static int Forward(const char* name, int fd) {
  /* dlsym answers an object pointer; POSIX guarantees it converts to the function's type. */
  void* symbol = dlsym(RTLD_NEXT, name);
  SyncCall real;
  memcpy(&real, &symbol, sizeof real);
  return real != NULL ? real(fd) : -1;
}

int fsync(int fd) {
  CountSync();
  return Forward("fsync", fd);
}

int fdatasync(int fd) {
  CountSync();
  return Forward("fdatasync", fd);
}
