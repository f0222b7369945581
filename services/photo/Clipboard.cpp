/*
 * Copies plain text to and from SDL's clipboard, asking first whether the video subsystem is up.
 */
#include "services/photo/Clipboard.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace grainfall {

bool Clipboard::SetText(const std::string& text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
    engine::Log::Warning("no clipboard without a window: the share text is not copied");
    return false;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    engine::Log::Warning(std::string("cannot copy the share text: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string Clipboard::GetText() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() != SDL_TRUE) return "";
  // SDL returns an allocated copy that the caller must free, so the characters are copied into
  // `text` before SDL_free.
  char* raw = SDL_GetClipboardText();
  std::string text = raw != nullptr ? raw : "";
  SDL_free(raw);
  return text;
}

}  // namespace grainfall
