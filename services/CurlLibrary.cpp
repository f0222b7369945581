/*
 * Opens libcurl at run time and fills a table of function pointers from it. Open does this for one
 * file name and returns an owned object; System and SystemError share one process-wide attempt
 * over the names in kSystemCurls. The result of that attempt, good or bad, is kept, so a failure
 * is not retried.
 */
#include "services/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace grainfall {
namespace {

// The usual build first; Debian and its kin also ship the same interface built on GnuTLS.
constexpr const char* kSystemCurls[] = {"libcurl.so.4", "libcurl-gnutls.so.4"};

struct SystemCurl {
  const CurlLibrary* library = nullptr;  ///< never closed: a request may still run as the program ends
  std::string error;
};

SystemCurl& LoadedSystemCurl() {
  // A function-local static: the first request from any thread opens it, exactly once.
  static SystemCurl system = [] {
    SystemCurl loaded;
    for (const char* file : kSystemCurls) {
      std::string error;
      // release gives up ownership, so the destructor never runs for this copy. A failed Open
      // yields null here and the loop goes on to the next name.
      loaded.library = CurlLibrary::Open(file, error).release();
      if (loaded.library) {
        engine::Log::Info(std::string("http: ") + file + " loaded for the first request to a server");
        // The first name may have failed before the second loaded; SystemError must then be empty.
        loaded.error.clear();
        return loaded;
      }
      if (loaded.error.empty()) loaded.error = error;  // the usual build's reason is the telling one
    }
    engine::Log::Warning("http: cannot load " + std::string(kSystemCurls[0]) + " (" + loaded.error +
                         "); the game stays offline");
    return loaded;
  }();
  return system;
}

}  // namespace

std::unique_ptr<CurlLibrary> CurlLibrary::Open(const std::string& fileName, std::string& error) {
  // RTLD_NOW makes unresolved symbols fail here and not in the middle of a request; RTLD_LOCAL
  // keeps libcurl's symbols out of later lookups by other libraries.
  void* handle = ::dlopen(fileName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* why = ::dlerror();
    error = why != nullptr ? why : "it cannot be opened";
    return nullptr;
  }
  std::unique_ptr<CurlLibrary> library(new CurlLibrary());
  // Stored before anything else can fail, so each early return below closes the handle through the
  // destructor.
  library->handle_ = handle;
  CURLcode (*globalInit)(long) = nullptr;
  // The chain stops at the first function that cannot be resolved, and error is passed along to
  // tell why.
  if (!engine::SharedLibrary::Resolve(handle, "curl_global_init", globalInit, error) ||
      !engine::SharedLibrary::Resolve(handle, "curl_global_cleanup", library->globalCleanup_, error) ||
      !engine::SharedLibrary::Resolve(handle, "curl_easy_init", library->easyInit, error) ||
      !engine::SharedLibrary::Resolve(handle, "curl_easy_setopt", library->easySetopt, error) ||
      !engine::SharedLibrary::Resolve(handle, "curl_easy_perform", library->easyPerform, error) ||
      !engine::SharedLibrary::Resolve(handle, "curl_easy_getinfo", library->easyGetinfo, error) ||
      !engine::SharedLibrary::Resolve(handle, "curl_easy_strerror", library->easyStrerror, error) ||
      !engine::SharedLibrary::Resolve(handle, "curl_easy_cleanup", library->easyCleanup, error))
    return nullptr;
  if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    // A failed initialisation has nothing to clean up, so the destructor should only close the
    // handle.
    library->globalCleanup_ = nullptr;
    error = "it cannot be initialised";
    return nullptr;
  }
  return library;
}

CurlLibrary::~CurlLibrary() {
  // The cleanup function lives inside the library, so it must run before dlclose unmaps it.
  if (globalCleanup_ != nullptr) globalCleanup_();
  if (handle_ != nullptr) ::dlclose(handle_);
}

const CurlLibrary* CurlLibrary::System() { return LoadedSystemCurl().library; }

// Asking for the error also triggers the load if no request has done so yet.
std::string CurlLibrary::SystemError() { return LoadedSystemCurl().error; }

}  // namespace grainfall
