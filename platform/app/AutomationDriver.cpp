/*
 * Turns a script into checked commands and carries them out on the loop's frames. fromFile() reads
 * the text and parse() checks every line before anything runs, so run() can use the arguments
 * without testing them again. After start(), onFrame() runs commands one after another until one
 * has to wait, and tries that one again on the next frame. Objects are looked up by find() at the
 * moment a command needs them, so no pointer to a display object is kept between frames. Any
 * failure goes through fail(), which stops the frames and asks the host to quit.
 */
#include "app/AutomationDriver.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/Loop.h"
#include "core/Trace.h"
#include "display/Button.h"
#include "display/DisplayObjectContainer.h"
#include "display/Keyboard.h"
#include "display/Stage.h"
#include "display/TextField.h"

namespace rt {
namespace {

// Carriage returns are cut as well, so scripts with Windows line endings parse the same. Text of
// nothing but blanks gives an empty string.
std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

// The whole string must be a number: "3s" is refused because parsing stops at the "s", and "inf"
// or "nan" because they are not finite. out may be written even when the result is false.
bool toNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

// There is no quoting, so a name or file containing a space cannot be one of the args; commands
// that allow spaces use the text instead.
std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::uint32_t keyNamed(const std::string& name) {
    if (name == "back") return Keyboard::BACK;
    if (name == "enter") return Keyboard::ENTER;
    if (name == "escape") return Keyboard::ESCAPE;
    // checkArgs() relies on 0 meaning an unknown name.
    return 0;
}

// Depth-first: the first shown object of that name at or below root.
DisplayObject* findShown(DisplayObject* root, const std::string& name) {
    // A hidden object hides its whole subtree, so a visible child of an invisible panel is not
    // found. Alpha plays no part here, unlike in drawnBounds().
    if (!root || !root->visible()) return nullptr;
    if (root->name() == name) return root;
    auto* c = dynamic_cast<DisplayObjectContainer*>(root);
    if (!c) return nullptr;
    for (const auto& child : c->children()) {
        if (auto* found = findShown(child.get(), name)) return found;
    }
    return nullptr;
}

// The words a player reads on an object: its own text, or the shown texts below it in drawing order.
// A button's label is one text; the field that draws it is not read a second time.
void collectTexts(const DisplayObject* object, std::vector<std::string>& out) {
    if (!object || !object->visible()) return;
    if (const auto* field = dynamic_cast<const TextField*>(object)) {
        if (!field->text().empty()) out.push_back(field->text());
        return;
    }
    if (const auto* button = dynamic_cast<const Button*>(object)) {
        if (!button->text().empty()) out.push_back(button->text());
        return;
    }
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(object)) {
        for (const auto& child : c->children()) collectTexts(child.get(), out);
    }
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// What an object shows, on the stage: the union of what its shown parts draw -- a text field its text,
// not its box -- cut to the clip of a container that clips. Empty when it shows nothing.
std::optional<Rectangle> drawnBounds(const DisplayObject* object, const Stage& stage) {
    if (!object || !object->visible() || object->alpha() <= 0) return std::nullopt;
    if (const auto* field = dynamic_cast<const TextField*>(object)) {
        if (field->text().empty()) return std::nullopt;
        return field->getTransformationMatrix(&stage).transformBounds(field->textBounds());
    }
    const auto* c = dynamic_cast<const DisplayObjectContainer*>(object);
    if (!c) {
        const Rectangle b = object->getBounds(&stage);
        if (b.isEmpty()) return std::nullopt;
        return b;
    }
    std::optional<Rectangle> shown;
    for (const auto& child : c->children()) {
        if (auto b = drawnBounds(child.get(), stage)) shown = shown ? shown->unionWith(*b) : *b;
    }
    // The clip is in the container's own coordinates, so it is moved to the stage before cutting:
    // contents from x 0 to 300 under a clip from 0 to 200 leave 0 to 200. Nested clips add up,
    // because a child's result is already cut when it gets here.
    if (shown && c->clipRect()) {
        const Rectangle clip = c->getTransformationMatrix(&stage).transformBounds(*c->clipRect());
        const Rectangle cut = shown->intersection(clip);
        if (cut.isEmpty()) return std::nullopt;
        shown = cut;
    }
    return shown;
}

// Every shown object with a name at or below `object`, as JSON objects: its path of names (the names of
// its named ancestors and its own, joined by "/"), its bounds on the stage and what of it is drawn
// there.
void collectLayout(const DisplayObject* object, const Stage& stage, const std::string& parentPath,
                   std::vector<std::string>& out) {
    if (!object || !object->visible()) return;
    std::string path = parentPath;
    // An unnamed object gets no entry and adds nothing to the path, but its children are still
    // visited: "play" in an unnamed group inside "menu" is listed as "menu/play".
    if (!object->name().empty()) {
        path += (path.empty() ? "" : "/") + object->name();
        const Rectangle b = object->getBounds(&stage);
        std::ostringstream o;
        o << "{\"path\": " << jsonString(path) << ", \"bounds\": [" << b.x << ", " << b.y << ", " << b.width
          << ", " << b.height << "], \"drawn\": ";
        // Fully transparent, empty or wholly clipped objects are still listed, with null here, so
        // a reader can tell them from objects that are not shown.
        if (auto d = drawnBounds(object, stage)) {
            o << "[" << d->x << ", " << d->y << ", " << d->width << ", " << d->height << "]";
        } else {
            o << "null";
        }
        o << ", \"alpha\": " << object->alpha() << "}";
        out.push_back(o.str());
    }
    if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(object)) {
        for (const auto& child : c->children()) collectLayout(child.get(), stage, path, out);
    }
}

bool writeLayout(Stage& stage, const std::string& file, std::string& error) {
    std::vector<std::string> objects;
    // Starting at the children keeps the stage's own name out of the paths, just as find() starts
    // below the stage.
    for (const auto& child : stage.children()) collectLayout(child.get(), stage, "", objects);
    std::ofstream out(file, std::ios::app);
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    out << "{\"stage\": [" << stage.stageWidth() << ", " << stage.stageHeight() << "], \"objects\": [";
    for (size_t i = 0; i < objects.size(); ++i) out << (i ? ", " : "") << objects[i];
    out << "]}\n";
    if (!out) error = "cannot write " + file;
    return static_cast<bool>(out);
}

// Empty when the command's arguments are right, else what is wrong with them.
std::string checkArgs(const AutomationDriver::Command& c) {
    // Each verb's rules here are what lets run() index args and convert numbers directly; a looser
    // check would make those accesses go out of range. A new verb needs a branch here and one in
    // run().
    const auto& a = c.args;
    double n = 0;
    if (c.verb == "wait") return a.size() == 1 && toNumber(a[0], n) && n >= 0 ? "" : "wait wants SECONDS";
    if (c.verb == "waitfor") {
        if (a.empty()) return "waitfor wants a name or a path";
        // A timeout of 0 is accepted: the object must then be shown at the first try.
        if (a.size() > 2 || (a.size() == 2 && (!toNumber(a[1], n) || n < 0)))
            return "waitfor wants PATH [TIMEOUT]";
        return "";
    }
    if (c.verb == "tap") return c.text.empty() ? "tap wants a name or a path" : "";
    if (c.verb == "tapat") {
        double m = 0;
        return a.size() == 2 && toNumber(a[0], n) && toNumber(a[1], m) ? "" : "tapat wants X Y";
    }
    if (c.verb == "print") return c.text.empty() ? "print wants a name or a path" : "";
    if (c.verb == "layout") return c.text.empty() ? "layout wants a file" : "";
    if (c.verb == "type") return c.text.empty() ? "type wants a text" : "";
    if (c.verb == "key") return a.size() == 1 && keyNamed(a[0]) ? "" : "key wants back, enter or escape";
    if (c.verb == "screenshot") return c.text.empty() ? "screenshot wants a file" : "";
    if (c.verb == "measure") {
        return (a.size() == 1 || (a.size() == 2 && toNumber(a[1], n) && n >= 1))
                   ? ""
                   : "measure wants FILE [FRAMES]";
    }
    if (c.verb == "mark") return "";
    if (c.verb == "quit")
        return a.empty() || (a.size() == 1 && toNumber(a[0], n)) ? "" : "quit wants an exit code";
    return "unknown command " + c.verb;
}

}  // namespace

bool AutomationDriver::parse(std::string_view script, std::vector<Command>& out, std::string* error) {
    out.clear();
    std::istringstream in{std::string(script)};
    int lineNo = 0;
    for (std::string raw; std::getline(in, raw);) {
        // Counted before blank lines and comments are skipped, so error messages give the line as
        // an editor shows it.
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        Command c;
        c.line = lineNo;
        size_t sp = line.find_first_of(" \t");
        c.verb = line.substr(0, sp);
        // The text keeps its inner spacing, while args are its separate words: "waitfor menu/play
        // 5" gives the verb "waitfor", the text "menu/play 5" and the args "menu/play" and "5". A
        // "#" further along a line belongs to the text.
        c.text = sp == std::string::npos ? "" : trim(std::string_view(line).substr(sp));
        c.args = words(c.text);
        std::string why = checkArgs(c);
        if (!why.empty()) {
            if (error) *error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
        out.push_back(std::move(c));
    }
    return true;
}

std::unique_ptr<AutomationDriver> AutomationDriver::fromFile(const std::string& path, Loop& loop,
                                                             Stage& stage, Host host, std::string* error) {
    std::ifstream file(path);
    if (!file) {
        if (error) *error = "cannot read the script " + path;
        return nullptr;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::vector<Command> commands;
    std::string why;
    // One bad line refuses the whole script, so a typing error near the end shows up before the
    // first command has run.
    if (!parse(text.str(), commands, &why)) {
        if (error) *error = path + ": " + why;
        return nullptr;
    }
    return std::make_unique<AutomationDriver>(loop, stage, std::move(commands), std::move(host));
}

// The loop and the stage are held by reference and must outlive the driver.
AutomationDriver::AutomationDriver(Loop& loop, Stage& stage, std::vector<Command> commands, Host host)
    : _loop(loop), _stage(stage), _commands(std::move(commands)), _host(std::move(host)) {}

AutomationDriver::~AutomationDriver() {
    if (_frameId) _loop.removeFrame(_frameId);
}

void AutomationDriver::start() {
    // A second call must not add a second callback, which would run the script twice a frame.
    if (_frameId) return;
    trace("Automation: " + std::to_string(_commands.size()) + " commands");
    _frameId = _loop.onFrame([this](double) { onFrame(); });
}

DisplayObject* AutomationDriver::find(Stage& stage, const std::string& path) {
    // Each name is searched at any depth below the object found before it, so "menu/play" also
    // finds a "play" several containers down. The first match is kept without going back: if the
    // first "menu" has no "play", the result is null even when a later "menu" has one.
    DisplayObject* at = &stage;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Empty parts are skipped, so "/menu//play" means the same as "menu/play".
        if (!name.empty()) {
            DisplayObject* found = nullptr;
            if (auto* c = dynamic_cast<DisplayObjectContainer*>(at)) {
                for (const auto& child : c->children()) {
                    if ((found = findShown(child.get(), name))) break;
                }
            }
            if (!found) return nullptr;
            at = found;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // Still being at the stage means the path held no name, as with "" or "/".
    return at == &stage ? nullptr : at;
}

void AutomationDriver::fail(const Command& c, const std::string& message) {
    _failed = true;
    _failure = "line " + std::to_string(c.line) + ": " + c.verb + (c.text.empty() ? "" : " " + c.text) +
               ": " + message;
    trace("Automation: " + _failure, TraceLevel::Error);
    // Clearing the id keeps the destructor from removing the same callback again.
    if (_frameId) {
        _loop.removeFrame(_frameId);
        _frameId = 0;
    }
    if (_host.quit) _host.quit(FAILURE_EXIT_CODE);
}

bool AutomationDriver::run(const Command& c) {
    double now = _loop.now();
    // A negative start marks a command that has not been tried yet. The time is set at the first
    // try and kept over later ones: "wait 2" first tried at 5000 ms is done on the first frame at
    // or after 7000 ms.
    if (_commandStart < 0) _commandStart = now;
    double elapsedSec = (now - _commandStart) / 1000.0;
    if (c.verb == "wait") return elapsedSec >= std::strtod(c.args[0].c_str(), nullptr);
    if (c.verb == "waitfor") {
        // Looked up before the time is checked, so an object that appears on the very frame of the
        // time-out still counts.
        if (find(_stage, c.args[0])) return true;
        double timeout = c.args.size() > 1 ? std::strtod(c.args[1].c_str(), nullptr) : DEFAULT_TIMEOUT_SEC;
        if (elapsedSec >= timeout) {
            std::ostringstream msg;
            msg << "no display object '" << c.args[0] << "' was shown within " << timeout << " s";
            fail(c, msg.str());
        }
        return false;
    }
    if (c.verb == "tap" || c.verb == "tapat") {
        Point p;
        if (c.verb == "tap") {
            DisplayObject* target = find(_stage, c.text);
            if (!target) {
                fail(c, "no display object '" + c.text + "' is shown");
                return false;
            }
            // Only the point is passed on, not the target, so the stage decides what the touch
            // hits, as it does for a finger.
            p = target->getBounds(&_stage).center();
        } else {
            p = {std::strtod(c.args[0].c_str(), nullptr), std::strtod(c.args[1].c_str(), nullptr)};
        }
        // Both phases carry the same time and happen within one frame. Id 1 keeps the tap apart
        // from the mouse, which is touch 0.
        _stage.processTouch(1, TouchPhase::Began, p.x, p.y, now);
        _stage.processTouch(1, TouchPhase::Ended, p.x, p.y, now);
        return true;
    }
    if (c.verb == "print") {
        DisplayObject* target = find(_stage, c.text);
        if (!target) {
            fail(c, "no display object '" + c.text + "' is shown");
            return false;
        }
        std::vector<std::string> texts;
        collectTexts(target, texts);
        std::string line;
        for (const auto& t : texts) line += (line.empty() ? "" : " | ") + t;
        trace("Automation: print " + c.text + " = " + line);
        return true;
    }
    if (c.verb == "layout") {
        std::string error;
        if (!writeLayout(_stage, c.text, error)) {
            fail(c, error);
            return false;
        }
        return true;
    }
    if (c.verb == "type") {
        // Takes the same way as SDL_TEXTINPUT in the shell; no key events are sent for the
        // characters.
        _stage.dispatchTextInput(c.text);
        return true;
    }
    if (c.verb == "key") {
        if (_host.pressKey) _host.pressKey(keyNamed(c.args[0]));
        return true;
    }
    if (c.verb == "screenshot") {
        // This text is reported when the host has no such callback; otherwise the callback is
        // handed the string to put its own reason in.
        std::string error = "no renderer";
        if (!_host.screenshot || !_host.screenshot(c.text, error)) {
            fail(c, error);
            return false;
        }
        trace("Automation: screenshot " + c.text);
        return true;
    }
    if (c.verb == "measure") {
        std::string error = "no renderer";
        int frames = c.args.size() > 1 ? std::atoi(c.args[1].c_str()) : 30;
        if (!_host.measure || !_host.measure(c.args[0], frames, error)) {
            fail(c, error);
            return false;
        }
        trace("Automation: measured " + c.args[0]);
        return true;
    }
    if (c.verb == "mark") {
        trace("Automation: mark " + c.text);
        return true;
    }
    if (c.verb == "quit") {
        if (_host.quit) _host.quit(c.args.empty() ? 0 : std::atoi(c.args[0].c_str()));
        // Jumping to the end drops any commands after quit and makes isFinished() true.
        _next = _commands.size();
        return true;
    }
    return true;
}

void AutomationDriver::onFrame() {
    while (!isFinished()) {
        // Remembered because run() may move _next itself, as quit does; adding 1 on top of that
        // would step past the end.
        size_t index = _next;
        bool quitting = _commands[index].verb == "quit";
        // The same command is tried again next frame, since _next has not moved. After a failure,
        // isFinished() is true and nothing more runs.
        if (!run(_commands[index]) || _failed) return;
        if (_next == index) ++_next;
        // Gives the next command its own starting time; otherwise a second wait would count the
        // time of the first.
        _commandStart = -1;
        // Returns before the finished callback, which in a headless run asks to exit with 0 and
        // would compete with the code given to quit.
        if (quitting) return;
        if (isFinished()) {
            trace("Automation: script finished");
            if (_host.finished) _host.finished();
        }
    }
}

}  // namespace rt
