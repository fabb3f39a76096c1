#pragma once
// "textInput": UTF-8 text typed while text input is on; goes where key events go.
#include <string>
#include <utility>

#include "core/Event.h"
#include "display/Events.h"

namespace rt {

class TextInputEvent : public Event {
public:
    explicit TextInputEvent(std::string text) : Event(Events::TEXT_INPUT, true), _text(std::move(text)) {}
    const std::string& text() const { return _text; }

private:
    std::string _text;
};

}  // namespace rt
