#include "engine/audio/OpenALLibrary.h"

#include <dlfcn.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kSystemOpenAL = "libopenal.so.1";

template <typename Function>
bool Resolve(void* handle, const char* symbol, Function& into, std::string& error) {
  void* address = ::dlsym(handle, symbol);
  if (address == nullptr) {
    error = std::string("it has no ") + symbol;
    return false;
  }
  into = reinterpret_cast<Function>(address);
  return true;
}

bool ResolveAll(void* handle, OpenALLibrary& al, std::string& error) {
  return Resolve(handle, "alcOpenDevice", al.alcOpenDevice, error) &&
         Resolve(handle, "alcCloseDevice", al.alcCloseDevice, error) &&
         Resolve(handle, "alcCreateContext", al.alcCreateContext, error) &&
         Resolve(handle, "alcDestroyContext", al.alcDestroyContext, error) &&
         Resolve(handle, "alcMakeContextCurrent", al.alcMakeContextCurrent, error) &&
         Resolve(handle, "alcGetCurrentContext", al.alcGetCurrentContext, error) &&
         Resolve(handle, "alcIsExtensionPresent", al.alcIsExtensionPresent, error) &&
         Resolve(handle, "alcGetString", al.alcGetString, error) &&
         Resolve(handle, "alcGetIntegerv", al.alcGetIntegerv, error) &&
         Resolve(handle, "alGetError", al.alGetError, error) &&
         Resolve(handle, "alListenerf", al.alListenerf, error) &&
         Resolve(handle, "alGenSources", al.alGenSources, error) &&
         Resolve(handle, "alDeleteSources", al.alDeleteSources, error) &&
         Resolve(handle, "alSourcei", al.alSourcei, error) &&
         Resolve(handle, "alSourcef", al.alSourcef, error) &&
         Resolve(handle, "alSource3f", al.alSource3f, error) &&
         Resolve(handle, "alGetSourcei", al.alGetSourcei, error) &&
         Resolve(handle, "alSourcePlay", al.alSourcePlay, error) &&
         Resolve(handle, "alSourceStop", al.alSourceStop, error) &&
         Resolve(handle, "alSourcePause", al.alSourcePause, error) &&
         Resolve(handle, "alGenBuffers", al.alGenBuffers, error) &&
         Resolve(handle, "alDeleteBuffers", al.alDeleteBuffers, error) &&
         Resolve(handle, "alBufferData", al.alBufferData, error);
}

struct SystemOpenAL {
  const OpenALLibrary* library = nullptr;
  std::string error;
};

SystemOpenAL& Loaded() {
  // A function-local static: the first caller, on whatever thread, opens it exactly once.
  static SystemOpenAL system = [] {
    SystemOpenAL loaded;
    void* handle = ::dlopen(kSystemOpenAL, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      const char* why = ::dlerror();
      loaded.error = why != nullptr ? why : "it cannot be opened";
    } else {
      auto* library = new OpenALLibrary();
      if (ResolveAll(handle, *library, loaded.error)) {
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

std::string OpenALLibrary::SystemError() { return Loaded().error; }

}  // namespace engine
