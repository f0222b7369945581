/*
 * Plays clips through OpenAL sources while keeping a separate record of what each source should be
 * doing, so that sound can be rebuilt after the output device is lost. Calls on a source look up
 * its record by id, update it, and touch the AL source only when its name is not 0. Update drives
 * recovery: it checks the connection, drops a lost device together with its AL names, and tries to
 * open one again. The surviving records then decide which sounds restart.
 */
#include "engine/audio/OpenALBackend.h"

#include "engine/audio/OpenALLibrary.h"  // first: it includes the AL headers without prototypes

#include <AL/alext.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
/// The loaded library: only reached once a device is open, which needs it.
const OpenALLibrary& Al() { return *OpenALLibrary::System(); }

constexpr float kDeviceCheckInterval = 1.0f;  // ALC queries are cheap, but not free every frame
constexpr int kMaxLoggedErrors = 8;

const char* AlErrorName(ALenum error) {
  switch (error) {
    case AL_INVALID_NAME: return "invalid name";
    case AL_INVALID_ENUM: return "invalid enum";
    case AL_INVALID_VALUE: return "invalid value";
    case AL_INVALID_OPERATION: return "invalid operation";
    case AL_OUT_OF_MEMORY: return "out of memory";
    default: return "unknown error";
  }
}
}  // namespace

/// Owns the ALC device and its current context; closing happens in the destructor.
struct OpenALBackend::Device {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // Without the disconnect extension there is nothing to ask, and the device counts as connected
  // for as long as it is open.
  bool canDetectDisconnect = false;

  // The Device object is built only once the context is current, so the failure paths have to
  // release the raw handles themselves.
  static std::unique_ptr<Device> Open() {
    if (OpenALLibrary::System() == nullptr) return nullptr;
    ALCdevice* device = Al().alcOpenDevice(nullptr);
    if (!device) return nullptr;
    ALCcontext* context = Al().alcCreateContext(device, nullptr);
    if (!context || Al().alcMakeContextCurrent(context) != ALC_TRUE) {
      // The context goes before the device, because ALC refuses to close a device that still has
      // contexts.
      if (context) Al().alcDestroyContext(context);
      Al().alcCloseDevice(device);
      return nullptr;
    }
    auto opened = std::make_unique<Device>();
    opened->device = device;
    opened->context = context;
    opened->canDetectDisconnect = Al().alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE;
    return opened;
  }

  std::string Name() const {
    const ALCchar* name = Al().alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "unnamed device";
  }

  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device() {
    // A current context cannot be destroyed, so it is released first. The comparison leaves a
    // context that someone else made current alone.
    if (Al().alcGetCurrentContext() == context) Al().alcMakeContextCurrent(nullptr);
    if (context) Al().alcDestroyContext(context);
    if (device) Al().alcCloseDevice(device);
  }
};

std::unique_ptr<OpenALBackend> OpenALBackend::TryOpen() {
  auto device = Device::Open();
  if (!device) return nullptr;
  return std::unique_ptr<OpenALBackend>(new OpenALBackend(std::move(device)));
}

OpenALBackend::OpenALBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {
  deviceName_ = device_->Name();
  Log::Info("audio: OpenAL device '" + deviceName_ + "'");
  Al().alListenerf(AL_GAIN, listenerGain_);
  CheckError("setting the listener");
}

// Sources go before buffers, since AL will not delete a buffer that is still attached to a source.
// All of this needs the context, which device_ closes only after this body has run. With no device
// the AL names are already gone.
OpenALBackend::~OpenALBackend() {
  if (!device_) return;
  for (auto& [id, source] : sources_) {
    if (source.al == 0) continue;
    Al().alSourceStop(source.al);
    Al().alDeleteSources(1, &source.al);
  }
  sources_.clear();
  ReleaseAllBuffers();
  CheckError("shutting down");
}

// Reading the error also clears it. AL keeps the first error until it is read, so an unread one
// would be blamed on whatever action is checked next. The eighth message announces the silence;
// later errors are still returned as true but no longer logged.
bool OpenALBackend::CheckError(const char* action) const {
  ALenum error = Al().alGetError();
  if (error == AL_NO_ERROR) return false;
  if (errorsLogged_ < kMaxLoggedErrors) {
    ++errorsLogged_;
    std::string message = std::string("audio: OpenAL ") + AlErrorName(error) + " while " + action;
    if (errorsLogged_ == kMaxLoggedErrors) message += " (further audio errors are not logged)";
    Log::Warning(message);
  }
  return true;
}

OpenALBackend::Source* OpenALBackend::Find(AudioSourceId source) {
  auto it = sources_.find(source);
  return it == sources_.end() ? nullptr : &it->second;
}

const OpenALBackend::Source* OpenALBackend::Find(AudioSourceId source) const {
  auto it = sources_.find(source);
  return it == sources_.end() ? nullptr : &it->second;
}

// Returns 0 when there is no device or AL has no source left; the rest of the class reads 0 as "no
// AL source".
unsigned int OpenALBackend::NewAlSource() {
  if (!device_) return 0;
  ALuint al = 0;
  Al().alGenSources(1, &al);
  if (CheckError("creating a source (too many sounds at once?)")) return 0;
  // Flat 2D sound: the source sits on the listener and never fades with distance.
  Al().alSourcei(al, AL_SOURCE_RELATIVE, AL_TRUE);
  Al().alSource3f(al, AL_POSITION, 0.0f, 0.0f, 0.0f);
  Al().alSourcef(al, AL_ROLLOFF_FACTOR, 0.0f);
  CheckError("setting up a source");
  return al;
}

// The record is created even if the AL source could not be, so the id stays valid and Play can try
// again. Ids count up and are not reused after DestroySource.
AudioSourceId OpenALBackend::CreateSource() {
  AudioSourceId id = nextSource_++;
  sources_.emplace(id, Source{NewAlSource(), nullptr, VoiceSettings{}, Intent::Idle});
  return id;
}

void OpenALBackend::DestroySource(AudioSourceId id) {
  Source* source = Find(id);
  if (!source) return;
  if (source->al != 0) {
    Al().alSourceStop(source->al);
    Al().alDeleteSources(1, &source->al);
    CheckError("deleting a source");
  }
  // Erasing the record drops its hold on the clip, so it comes after the AL source has let go of
  // the buffer.
  sources_.erase(id);
}

// Clamping happens only on the way to AL; the record keeps the values as the caller gave them.
void OpenALBackend::ApplySettings(const Source& source) {
  if (source.al == 0) return;
  Al().alSourcef(source.al, AL_GAIN, ClampGain(source.settings.gain));
  Al().alSourcef(source.al, AL_PITCH, ClampPitch(source.settings.pitch));
  Al().alSourcei(source.al, AL_LOOPING, source.settings.loop ? AL_TRUE : AL_FALSE);
  CheckError("setting gain, pitch or looping");
}

uint32_t OpenALBackend::UploadClip(const AudioClip& clip) {
  if (!device_) return 0;
  ALuint buffer = 0;
  Al().alGenBuffers(1, &buffer);
  if (CheckError("creating a buffer")) return 0;
  // Everything is uploaded as 16-bit: every OpenAL device takes it, and it halves the memory.
  std::vector<int16_t> samples = clip.ToInt16();
  ALenum format = clip.Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  // The size is in bytes: 96000 samples make 192000 bytes.
  Al().alBufferData(buffer, format, samples.data(), static_cast<ALsizei>(samples.size() * sizeof(int16_t)),
               clip.SampleRate());
  if (CheckError(("uploading clip '" + clip.Name() + "'").c_str())) {
    Al().alDeleteBuffers(1, &buffer);
    // Clears any error from the clean-up, so the next checked call is not blamed for it.
    Al().alGetError();
    return 0;
  }
  return buffer;
}

void OpenALBackend::ReleaseBuffer(uint32_t buffer) {
  if (!device_) return;
  ALuint al = buffer;
  Al().alDeleteBuffers(1, &al);
  CheckError("deleting a buffer");
}

// Settings and intent are recorded before AL is touched, so a sound requested without a device is
// still known to RestoreSources.
void OpenALBackend::Play(AudioSourceId id, const std::shared_ptr<const AudioClip>& clip, VoiceSettings settings) {
  Source* source = Find(id);
  if (!source || !clip) return;
  source->settings = settings;
  source->intent = Intent::Playing;
  if (source->al == 0) source->al = NewAlSource();  // creation failed before: sources may be free now
  if (source->al == 0) {
    source->clip = clip;  // kept so a looping sound starts when the device comes back
    return;
  }
  uint32_t buffer = BufferFor(clip);
  // AL rejects a change of buffer on a playing or paused source, so it must be stopped first.
  Al().alSourceStop(source->al);
  // The old clip may only be released once its buffer is detached from the source.
  Al().alSourcei(source->al, AL_BUFFER, static_cast<ALint>(buffer));
  source->clip = clip;
  ApplySettings(*source);
  // Buffer 0 only detaches the old clip and leaves nothing to play, so the record must not claim
  // to be playing.
  if (buffer == 0) {
    source->intent = Intent::Idle;
    return;
  }
  Al().alSourcePlay(source->al);
  CheckError(("playing clip '" + clip->Name() + "'").c_str());
}

void OpenALBackend::Stop(AudioSourceId id) {
  Source* source = Find(id);
  if (!source) return;
  // Set even without an AL source; otherwise a stopped loop would start again when the device
  // returns.
  source->intent = Intent::Idle;
  if (source->al == 0) return;
  Al().alSourceStop(source->al);
  CheckError("stopping a source");
}

// The IsPlaying test keeps a short sound that has already ended from being marked paused. Resume
// would otherwise play it again from its beginning.
void OpenALBackend::Pause(AudioSourceId id) {
  Source* source = Find(id);
  if (!source || !IsPlaying(id)) return;
  source->intent = Intent::Paused;
  if (source->al == 0) return;
  Al().alSourcePause(source->al);
  CheckError("pausing a source");
}

void OpenALBackend::Resume(AudioSourceId id) {
  Source* source = Find(id);
  if (!source || source->intent != Intent::Paused) return;
  source->intent = Intent::Playing;
  if (source->al == 0) return;
  // On a paused source this continues from where it stopped.
  Al().alSourcePlay(source->al);
  CheckError("resuming a source");
}

void OpenALBackend::SetGain(AudioSourceId id, float gain) {
  if (Source* source = Find(id)) {
    source->settings.gain = gain;
    if (source->al != 0) Al().alSourcef(source->al, AL_GAIN, ClampGain(gain));
    CheckError("setting a gain");
  }
}

void OpenALBackend::SetPitch(AudioSourceId id, float pitch) {
  if (Source* source = Find(id)) {
    source->settings.pitch = pitch;
    if (source->al != 0) Al().alSourcef(source->al, AL_PITCH, ClampPitch(pitch));
    CheckError("setting a pitch");
  }
}

// While there is no device, the recorded flag also decides whether the sound counts as playing and
// whether it restarts later.
void OpenALBackend::SetLoop(AudioSourceId id, bool loop) {
  if (Source* source = Find(id)) {
    source->settings.loop = loop;
    if (source->al != 0) Al().alSourcei(source->al, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    CheckError("setting looping");
  }
}

// The intent stays Playing after a short sound runs out, so AL has the last word. The state starts
// as stopped, so a failed query reads as not playing.
bool OpenALBackend::IsPlaying(AudioSourceId id) const {
  const Source* source = Find(id);
  if (!source || source->intent != Intent::Playing) return false;
  // Without a device only loops count as playing: they start again when it returns.
  if (source->al == 0) return source->settings.loop;
  ALint state = AL_STOPPED;
  Al().alGetSourcei(source->al, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

bool OpenALBackend::IsPaused(AudioSourceId id) const {
  const Source* source = Find(id);
  return source && source->intent == Intent::Paused;
}

void OpenALBackend::SetListenerGain(float gain) {
  listenerGain_ = ClampGain(gain);
  if (!device_) return;
  Al().alListenerf(AL_GAIN, listenerGain_);
  CheckError("setting the master volume");
}

// The timer restarts from 0 instead of keeping the remainder: frames of 0.4 s trigger a check at
// 1.2 s, and one long frame triggers a single check.
void OpenALBackend::Update(float unscaledSeconds) {
  if (unscaledSeconds > 0.0f) secondsSinceDeviceCheck_ += unscaledSeconds;
  if (secondsSinceDeviceCheck_ < kDeviceCheckInterval) return;
  secondsSinceDeviceCheck_ = 0.0f;
  CheckDevice();
}

// Needs an open device; CheckDevice tests device_ before calling.
bool OpenALBackend::IsDeviceConnected() const {
  if (!device_->canDetectDisconnect) return true;
  ALCint connected = ALC_TRUE;
  Al().alcGetIntegerv(device_->device, ALC_CONNECTED, 1, &connected);
  return connected == ALC_TRUE;
}

// A loss and a reopening can happen in the same check. If reopening fails, device_ stays null, so
// later checks go straight to TryReopen without repeating the warning.
void OpenALBackend::CheckDevice() {
  if (device_ && IsDeviceConnected()) return;
  if (device_) {
    Log::Warning("audio device '" + deviceName_ +
                 "' was lost: running silent and trying to reopen it once a second");
    DropLostDevice();
  }
  if (TryReopen()) Log::Info("audio device '" + deviceName_ + "' reopened: sound is back");
}

// The AL names are deleted while the context still exists, errors from the dead device are
// discarded unlogged, and only then is the device closed. The records stay, with al set to 0.
void OpenALBackend::DropLostDevice() {
  for (auto& [id, source] : sources_) {
    if (source.al != 0) Al().alDeleteSources(1, &source.al);
    source.al = 0;
  }
  ForgetAllBuffers();  // they belonged to the lost device and go with it
  Al().alGetError();
  device_.reset();
}

bool OpenALBackend::TryReopen() {
  device_ = Device::Open();
  if (!device_) return false;
  deviceName_ = device_->Name();
  // Listener gain belongs to the context, and a new context starts at its default.
  Al().alListenerf(AL_GAIN, listenerGain_);
  RestoreSources();
  return true;
}

void OpenALBackend::RestoreSources() {
  for (auto& [id, source] : sources_) {
    source.al = NewAlSource();
    if (source.intent == Intent::Idle) continue;
    // Saved because Play overwrites the intent with Playing. A paused loop is therefore started
    // and paused again at once, and its old position is not kept.
    Intent intent = source.intent;
    if (!source.settings.loop || !source.clip) {
      source.intent = Intent::Idle;  // a short sound cut by the loss is simply over
      continue;
    }
    Play(id, source.clip, source.settings);
    if (intent == Intent::Paused) Pause(id);
  }
}

}  // namespace engine
