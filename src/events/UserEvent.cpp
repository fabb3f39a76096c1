/*
 * Moves the account details into Info; the base event gets the rest.
 */
#include "events/UserEvent.h"

#include <utility>

UserEvent::UserEvent(std::string type, std::any info, bool bubbles)
    : rt::Event(std::move(type), bubbles), Info(std::move(info)) {}
