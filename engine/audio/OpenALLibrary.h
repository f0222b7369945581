#pragma once
#define AL_NO_PROTOTYPES
#define ALC_NO_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>

#include <string>

namespace engine {

/// OpenAL Soft, opened when the audio device is first opened instead of being linked into the
/// program: loading and linking it before the first frame was work the window does not need
/// yet. The functions keep their OpenAL names. When the library cannot be opened the reason is
/// logged once and the game runs silent.
struct OpenALLibrary {
  /// The system's libopenal, opened on the first call (from any thread, once, and never closed:
  /// its mixing thread may still run as the program ends); nullptr when it is missing.
  static const OpenALLibrary* System();
  /// Why System() answers nullptr ("" when it is loaded).
  static std::string SystemError();

  LPALCOPENDEVICE alcOpenDevice = nullptr;
  LPALCCLOSEDEVICE alcCloseDevice = nullptr;
  LPALCCREATECONTEXT alcCreateContext = nullptr;
  LPALCDESTROYCONTEXT alcDestroyContext = nullptr;
  LPALCMAKECONTEXTCURRENT alcMakeContextCurrent = nullptr;
  LPALCGETCURRENTCONTEXT alcGetCurrentContext = nullptr;
  LPALCISEXTENSIONPRESENT alcIsExtensionPresent = nullptr;
  LPALCGETSTRING alcGetString = nullptr;
  LPALCGETINTEGERV alcGetIntegerv = nullptr;
  LPALGETERROR alGetError = nullptr;
  LPALLISTENERF alListenerf = nullptr;
  LPALGENSOURCES alGenSources = nullptr;
  LPALDELETESOURCES alDeleteSources = nullptr;
  LPALSOURCEI alSourcei = nullptr;
  LPALSOURCEF alSourcef = nullptr;
  LPALSOURCE3F alSource3f = nullptr;
  LPALGETSOURCEI alGetSourcei = nullptr;
  LPALSOURCEPLAY alSourcePlay = nullptr;
  LPALSOURCESTOP alSourceStop = nullptr;
  LPALSOURCEPAUSE alSourcePause = nullptr;
  LPALGENBUFFERS alGenBuffers = nullptr;
  LPALDELETEBUFFERS alDeleteBuffers = nullptr;
  LPALBUFFERDATA alBufferData = nullptr;
};

}  // namespace engine
