#include "audio/AlsaErrorSilencer.h"

#include <dlfcn.h>

namespace rt {
namespace {

// The shape of ALSA's error handler (file, line, function, error, printf format and arguments).
extern "C" void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

AlsaErrorSilencer::AlsaErrorSilencer() {
    _library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!_library) return;
    _setHandler = reinterpret_cast<SetHandler>(::dlsym(_library, "snd_lib_error_set_handler"));
    if (_setHandler) _setHandler(&ignoreAlsaError);
}

AlsaErrorSilencer::~AlsaErrorSilencer() {
    if (_setHandler) _setHandler(nullptr);  // the library's default handler
    if (_library) ::dlclose(_library);
}

}  // namespace rt
