// libcurl's entry points (and TLS, HTTP/2, IDN... behind them), loaded at the first request.
#include <curl/curl.h>

#include <cstdarg>

#include "platform/lazy/lazy_call.h"
#include "platform/lazy/runtime_libraries.h"

namespace {

platform::SharedLibrary& Lib() { return platform::RuntimeLibraries::Curl(); }

template <class F>
F Find(const char* name) {
  return reinterpret_cast<F>(Lib().Symbol(name));
}

}  // namespace

#define CURL_CALL(ret, name, params, args) LUMIVO_LAZY_CALL(Lib(), ret, name, params, args)

extern "C" {

LUMIVO_LAZY_CALL_OR(Lib(), CURLcode, curl_global_init, (long flags), (flags), CURLE_FAILED_INIT)
CURL_CALL(CURL*, curl_easy_init, (void), ())
CURL_CALL(void, curl_easy_cleanup, (CURL * curl), (curl))
CURL_CALL(void, curl_easy_reset, (CURL * curl), (curl))
LUMIVO_LAZY_CALL_OR(Lib(), CURLcode, curl_easy_perform, (CURL * curl), (curl), CURLE_FAILED_INIT)
LUMIVO_LAZY_CALL_OR(Lib(), const char*, curl_easy_strerror, (CURLcode code), (code),
                    "libcurl cannot be loaded")
CURL_CALL(struct curl_slist*, curl_slist_append, (struct curl_slist * list, const char* data),
          (list, data))
CURL_CALL(void, curl_slist_free_all, (struct curl_slist * list), (list))

// The signatures are libcurl's own, whose last named parameter is an enumeration; clang warns
// that va_start on it is not portable, which holds for every platform curl itself builds on.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif

// The two variadic calls take exactly one more argument, whose type the option's number range
// names (curl's own rule: longs below 10000, then object pointers, function pointers, offsets,
// blobs), so it is read as that type and handed on.
CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  using Fn = CURLcode (*)(CURL*, CURLoption, ...);
  static const Fn real = Find<Fn>("curl_easy_setopt");
  if (!real) return CURLE_FAILED_INIT;
  va_list ap;
  va_start(ap, option);
  CURLcode code = CURLE_BAD_FUNCTION_ARGUMENT;
  const int kind = static_cast<int>(option) / 10000 * 10000;
  if (kind == CURLOPTTYPE_LONG) {
    code = real(curl, option, va_arg(ap, long));
  } else if (kind == CURLOPTTYPE_OFF_T) {
    code = real(curl, option, va_arg(ap, curl_off_t));
  } else if (kind == CURLOPTTYPE_FUNCTIONPOINT) {
    code = real(curl, option, va_arg(ap, void (*)()));
  } else {  // object pointers, strings, lists and blobs
    code = real(curl, option, va_arg(ap, void*));
  }
  va_end(ap);
  return code;
}

// Every CURLINFO answer is written through a pointer.
CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  using Fn = CURLcode (*)(CURL*, CURLINFO, ...);
  static const Fn real = Find<Fn>("curl_easy_getinfo");
  if (!real) return CURLE_FAILED_INIT;
  va_list ap;
  va_start(ap, info);
  const CURLcode code = real(curl, info, va_arg(ap, void*));
  va_end(ap);
  return code;
}

#if defined(__clang__)
#pragma clang diagnostic pop
#endif

}  // extern "C"
