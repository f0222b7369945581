/*
 * Opens the system's OpenAL at run time and fills a table of function pointers from it. The first
 * call to either public function does the work, and both then answer from the same stored result,
 * so a failed load is not tried again. The table is handed out only when all the listed functions
 * were found, so callers need to test just the table pointer.
 */
#include "engine/audio/OpenALLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {

// The versioned name is the one installed for running programs; the plain .so link usually comes
// with development packages.
constexpr const char* kSystemOpenAL = "libopenal.so.1";

// Stops at the first function that is missing. A pointer added to OpenALLibrary must be added here
// too, or it stays null and the first call through it crashes.
bool ResolveAll(void* handle, OpenALLibrary& al, std::string& error) {
  return SharedLibrary::Resolve(handle, "alcOpenDevice", al.alcOpenDevice, error) &&
         SharedLibrary::Resolve(handle, "alcCloseDevice", al.alcCloseDevice, error) &&
         SharedLibrary::Resolve(handle, "alcCreateContext", al.alcCreateContext, error) &&
         SharedLibrary::Resolve(handle, "alcDestroyContext", al.alcDestroyContext, error) &&
         SharedLibrary::Resolve(handle, "alcMakeContextCurrent", al.alcMakeContextCurrent, error) &&
         SharedLibrary::Resolve(handle, "alcGetCurrentContext", al.alcGetCurrentContext, error) &&
         SharedLibrary::Resolve(handle, "alcIsExtensionPresent", al.alcIsExtensionPresent, error) &&
         SharedLibrary::Resolve(handle, "alcGetString", al.alcGetString, error) &&
         SharedLibrary::Resolve(handle, "alcGetIntegerv", al.alcGetIntegerv, error) &&
         SharedLibrary::Resolve(handle, "alGetError", al.alGetError, error) &&
         SharedLibrary::Resolve(handle, "alListenerf", al.alListenerf, error) &&
         SharedLibrary::Resolve(handle, "alGenSources", al.alGenSources, error) &&
         SharedLibrary::Resolve(handle, "alDeleteSources", al.alDeleteSources, error) &&
         SharedLibrary::Resolve(handle, "alSourcei", al.alSourcei, error) &&
         SharedLibrary::Resolve(handle, "alSourcef", al.alSourcef, error) &&
         SharedLibrary::Resolve(handle, "alSource3f", al.alSource3f, error) &&
         SharedLibrary::Resolve(handle, "alGetSourcei", al.alGetSourcei, error) &&
         SharedLibrary::Resolve(handle, "alSourcePlay", al.alSourcePlay, error) &&
         SharedLibrary::Resolve(handle, "alSourceStop", al.alSourceStop, error) &&
         SharedLibrary::Resolve(handle, "alSourcePause", al.alSourcePause, error) &&
         SharedLibrary::Resolve(handle, "alGenBuffers", al.alGenBuffers, error) &&
         SharedLibrary::Resolve(handle, "alDeleteBuffers", al.alDeleteBuffers, error) &&
         SharedLibrary::Resolve(handle, "alBufferData", al.alBufferData, error);
}

struct SystemOpenAL {
  const OpenALLibrary* library = nullptr;
  std::string error;
};

SystemOpenAL& Loaded() {
  // A function-local static: the first caller, on whatever thread, opens it exactly once.
  static SystemOpenAL system = [] {
    SystemOpenAL loaded;
    // RTLD_NOW makes unresolved symbols fail here instead of in the middle of a call, and
    // RTLD_LOCAL keeps the library's names from other libraries.
    void* handle = ::dlopen(kSystemOpenAL, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      // Read at once, because another dl call could replace the message; it may also be null.
      const char* why = ::dlerror();
      loaded.error = why != nullptr ? why : "it cannot be opened";
    } else {
      auto* library = new OpenALLibrary();
      if (ResolveAll(handle, *library, loaded.error)) {
        // From here the table and the handle live until the program ends, as the pointers lead
        // into the loaded library.
        loaded.library = library;
      } else {
        delete library;
        ::dlclose(handle);
      }
    }
    if (loaded.library == nullptr)
      Log::Warning(std::string("audio: cannot load ") + kSystemOpenAL + " (" + loaded.error + ")");
    return loaded;
  }();
  return system;
}

}  // namespace

const OpenALLibrary* OpenALLibrary::System() { return Loaded().library; }

// Triggers the load as well, so it can be asked before System().
std::string OpenALLibrary::SystemError() { return Loaded().error; }

}  // namespace engine
