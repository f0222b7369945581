#pragma once
#include <curl/curl.h>

#include <memory>
#include <string>

namespace grainfall {

/// libcurl, opened when the game first talks to a server instead of being linked into the
/// program: its tree of some twenty libraries (TLS, Kerberos, LDAP, ...) would otherwise be
/// loaded and linked on every start, also by players who never go online. When it cannot be
/// opened the reason is logged once and every request fails with it, so the game plays offline.
class CurlLibrary {
 public:
  /// The shared library of that name with every function the game uses, initialised; nullptr
  /// with `error` set when it or one of its functions is missing.
  static std::unique_ptr<CurlLibrary> Open(const std::string& fileName, std::string& error);
  /// The system's libcurl, opened on the first call (from any thread); nullptr when missing.
  static const CurlLibrary* System();
  /// Why System() answers nullptr ("" when it is loaded).
  static std::string SystemError();

  ~CurlLibrary();
  CurlLibrary(const CurlLibrary&) = delete;
  CurlLibrary& operator=(const CurlLibrary&) = delete;

  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;

 private:
  CurlLibrary() = default;

  void* handle_ = nullptr;
  void (*globalCleanup_)() = nullptr;
};

}  // namespace grainfall
