#pragma once
// The application's message box: the "generic_popup" background, an optional header, body and
// further message, an Ok button and, unless the caller gives only a first label, a Cancel button.
// Both buttons call the one callback, which tells them apart by the pressed button's name. Places
// come from the `genericpopup` section of the main-screen layout, x times X_SCALE and y times
// Y_SCALE. Callers show it through the pop-up manager (modal, centred) or the dialog queue, and
// take it down themselves: the popup never removes itself.
#include <memory>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "display/Sprite.h"
#include "views/popup/PopupButtons.h"
#include "views/popup/PopupCallback.h"
#include "views/popup/PopupMessage.h"

namespace rt {
class Button;
class Event;
class Image;
class TextField;
}  // namespace rt

class GenericPopup : public rt::Sprite {
public:
    static inline const std::string CLASS_NAME = "GenericPopup";
    static inline const std::string OK_NAME = "Ok";
    static inline const std::string CANCEL_NAME = "Cancel";
    static inline const std::string BACKGROUND_TEXTURE = "generic_popup";
    static inline const std::string OK_TEXTURE = "ok_btn";
    static inline const std::string CANCEL_TEXTURE = "cancel_btn";
    // The text ids of the default labels.
    static inline const std::string OK_LABEL_ID = "ok_btn";
    static inline const std::string CANCEL_LABEL_ID = "cancel_btn";

    // Builds the whole popup at once, filling the caller's records with the values used. The font
    // size argument is accepted for the callers' sake and not used.
    GenericPopup(PopupMessage& message, PopupCallback callback, PopupButtons* buttons = nullptr,
                 int fontSize = 15);
    ~GenericPopup() override;

    // Drops the callback, the button record and the layout, and removes and disposes every child.
    // Safe to call more than once.
    void cleanUp();
    void dispose() override;

    bool hasCancelButton() const { return _cancel != nullptr; }
    const std::shared_ptr<rt::Button>& okButton() const { return _ok; }
    const std::shared_ptr<rt::Button>& cancelButton() const { return _cancel; }
    const std::shared_ptr<rt::Image>& background() const { return _background; }
    const std::shared_ptr<rt::TextField>& header() const { return _header; }
    const std::shared_ptr<rt::TextField>& body() const { return _body; }
    const std::shared_ptr<rt::TextField>& messageText() const { return _message; }
    // The labels drawn on the buttons.
    const std::string& okLabel() const { return _okLabel; }
    const std::string& cancelLabel() const { return _cancelLabel; }

private:
    void readLayout();
    void fillMessageDefaults(PopupMessage& message) const;
    void fillButtonDefaults(PopupButtons& buttons) const;
    void addBackground();
    void addHeader(const PopupMessage& message);
    void addBody(const PopupMessage& message);
    void addMessage(const PopupMessage& message);
    void addButtons(const PopupButtons& buttons);
    std::shared_ptr<rt::Button> makeButton(const std::string& texture, const std::string& name,
                                           const std::string& label);
    void onButtonTriggered(rt::Event& event);
    // The widest a body line may be before it wraps: the background less the body's margin on both sides.
    double bodyWidthLimit(double bodyX) const;

    PopupCallback _callback;
    std::optional<PopupButtons> _buttons;
    pugi::xml_node _layout;
    std::shared_ptr<rt::Image> _background;
    std::shared_ptr<rt::TextField> _header;
    std::shared_ptr<rt::TextField> _body;
    std::shared_ptr<rt::TextField> _message;
    std::shared_ptr<rt::Button> _ok;
    std::shared_ptr<rt::Button> _cancel;
    std::string _okLabel;
    std::string _cancelLabel;
    bool _cleanedUp = false;
};
