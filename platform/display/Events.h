/*
 * Holds the event type strings as compile-time constants, so that the code that dispatches an
 * event and the code that listens for it share one spelling.
 */
#pragma once
// Event type names of the display list and the application shell.

namespace rt {

// These are plain character pointers: == between two of them compares addresses, not text.
struct Events {
    static constexpr const char* ADDED = "added";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* TOUCH = "touch";
    static constexpr const char* TRIGGERED = "triggered";
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";
    static constexpr const char* TEXT_INPUT = "textInput";
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* CHANGE = "change";
    // FrameAnimation dispatches this at most once per advanceTime() call, even when a looping clip
    // wraps several times in it.
    static constexpr const char* COMPLETE = "complete";
    static constexpr const char* SELECT = "select";
    static constexpr const char* CLOSE = "close";
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* CONTEXT_CREATED = "contextCreated";
    // DisplayRoot::setRoot() dispatches this after adding the root to the stage; a null root
    // dispatches nothing.
    static constexpr const char* ROOT_CREATED = "rootCreated";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";
    static constexpr const char* EXITING = "exiting";
};

}  // namespace rt
