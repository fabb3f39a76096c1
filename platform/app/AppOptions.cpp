/*
 * Turns command-line arguments into the fields of AppOptions through a table of named handlers.
 * The constructor registers the built-in options, a program may add its own, and parse then looks
 * each argument up and runs its handler at once. Handlers therefore take effect in argument order:
 * a repeated option ends with its last value, and options before a bad one stay applied when parse
 * returns false.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace rt {
namespace {

// Succeeds only when the whole string is one decimal integer that fits an int. The end-pointer
// check refuses trailing characters, so "240" passes while "240px" fails; an empty string, a
// leading space or a plus sign fails in from_chars. A minus sign is accepted, so callers check the
// range themselves.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Splits at the first x of either case: "720x1280" gives 720 and 1280. In "720x1280x2" the second
// part is "1280x2", which parseInt refuses. Each side must lie in 1 to 16384.
bool parseSize(const std::string& s, int& w, int& h) {
    auto x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    return parseInt(s.substr(0, x), w) && parseInt(s.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

}  // namespace

// The handlers capture this, so they write to the object that registered them.
AppOptions::AppOptions() {
    addOption(
        "screen", true,
        [this](const std::string& v, std::string& error) {
            if (parseSize(v, screenWidth, screenHeight)) return true;
            error = "--screen wants WIDTHxHEIGHT in pixels, for example 720x1280";
            return false;
        },
        "WxH  emulated screen size in pixels (480x800); a window too big for the display shows it scaled "
        "down");
    addOption(
        "platform", true,
        [this](const std::string& v, std::string& error) {
            if (v == "and" || v == "ios") {
                platform = v;
                return true;
            }
            error = "--platform wants and or ios";
            return false;
        },
        "and|ios  the device family presented (and)");
    addOption(
        "time-scale", true,
        [this](const std::string& v, std::string& error) {
            char* end = nullptr;
            double f = std::strtod(v.c_str(), &end);
            // An empty value leaves end on the terminator with f at 0, and f > 0 refuses it.
            // strtod also reads "inf" and "nan", hence the isfinite test.
            if (end && *end == '\0' && std::isfinite(f) && f > 0 && f <= 10000) {
                timeScale = f;
                return true;
            }
            error = "--time-scale wants a positive number";
            return false;
        },
        "N  virtual time runs N times faster");
    addOption(
        "headless", false,
        [this](const std::string&, std::string&) {
            headless = true;
            return true;
        },
        "draw offscreen, silent audio");
    addOption(
        "mixed-audio", false,
        [this](const std::string&, std::string&) {
            mixedAudio = true;
            return true;
        },
        "with --headless, decode and mix sounds as if heard");
    addOption(
        "script", true,
        [this](const std::string& v, std::string& error) {
            if (v.empty()) {
                error = "--script wants a file";
                return false;
            }
            scriptPath = v;
            return true;
        },
        "FILE  run an automation script");
    addOption(
        "dpi", true,
        [this](const std::string& v, std::string& error) {
            if (parseInt(v, dpi) && dpi > 0 && dpi < 2000) return true;
            error = "--dpi wants a positive whole number";
            return false;
        },
        "N  screen density reported (240)");
    addOption(
        "no-vsync", false,
        [this](const std::string&, std::string&) {
            vsync = false;
            return true;
        },
        "do not wait for the display between frames");
    addOption(
        "trace-urls", false,
        [this](const std::string&, std::string&) {
            traceUrls = true;
            return true;
        },
        "links are traced instead of opened");
    // Read before any parsing. The variable can only switch tracing on, and only with exactly this
    // value.
    const char* env = std::getenv("HC_OPEN_URLS");
    if (env && std::string(env) == "trace") traceUrls = true;
}

// Registering a name again replaces the earlier option, so a program can override a built-in one.
void AppOptions::addOption(const std::string& name, bool takesValue, Handler handler, std::string help) {
    _options[name] = Option{takesValue, std::move(handler), std::move(help)};
}

bool AppOptions::parse(int argc, char** argv, std::vector<std::string>* rest, std::string* error) {
    std::vector<std::string> args;
    // Starts past the program name; a null entry becomes an empty string, because std::string
    // cannot be built from null.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args, rest, error);
}

bool AppOptions::parse(const std::vector<std::string>& args, std::vector<std::string>* rest,
                       std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "--" counts as a bare argument and does not end option parsing.
        if (arg.rfind("--", 0) != 0 || arg.size() == 2) {
            if (rest) rest->push_back(arg);
            continue;
        }
        std::string name = arg.substr(2), value;
        bool inlineValue = false;
        // Only the first equals sign splits: "--script=a=b" gives the value "a=b". inlineValue
        // keeps "--script=" (an empty value) distinct from "--script" (value in the next
        // argument).
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            inlineValue = true;
        }
        auto it = _options.find(name);
        if (it == _options.end()) {
            // Passes on the argument unsplit, with any "=value" still attached.
            if (rest) rest->push_back(arg);
            continue;
        }
        if (it->second.takesValue && !inlineValue) {
            if (i + 1 >= args.size()) return fail("--" + name + " needs a value");
            // Advancing i consumes the value, so the loop does not treat it as an argument of its
            // own.
            value = args[++i];
        } else if (!it->second.takesValue && inlineValue) {
            return fail("--" + name + " takes no value");
        }
        std::string why;
        if (!it->second.handler(value, why)) return fail(why.empty() ? "bad value for --" + name : why);
    }
    return true;
}

std::string AppOptions::usage() const {
    std::string out;
    // The map is sorted, so lines come out by name, not in registration order.
    for (const auto& [name, option] : _options)
        out += "  --" + name + (option.help.empty() ? "" : " " + option.help) + "\n";
    return out;
}

}  // namespace rt
