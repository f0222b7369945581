/*
 * Fetches a symbol's address with dlsym on behalf of Resolve.
 */
#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

void* SharedLibrary::Lookup(void* handle, const char* symbol) { return ::dlsym(handle, symbol); }

}  // namespace engine
