#pragma once
// While it lives, the ALSA library writes none of its error messages to standard error. Opening the
// default device on a machine without a sound card makes it print a dozen lines of configuration
// trouble before the failure reaches us, which we report ourselves in one line. Afterwards the
// library's own handler is back, so trouble met while sound plays is still told.
//
// The library is reached at run time: where it is not installed there is nothing to silence.
namespace rt {

class AlsaErrorSilencer {
public:
    AlsaErrorSilencer();
    ~AlsaErrorSilencer();
    AlsaErrorSilencer(const AlsaErrorSilencer&) = delete;
    AlsaErrorSilencer& operator=(const AlsaErrorSilencer&) = delete;

private:
    // snd_lib_error_handler_t and snd_lib_error_set_handler, as the library declares them.
    using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);
    using SetHandler = int (*)(ErrorHandler);

    void* _library = nullptr;
    SetHandler _setHandler = nullptr;
};

}  // namespace rt
