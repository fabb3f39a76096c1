/*
 * Registers the handler with its owner; an empty callback adds no listener.
 */
#include "services/ServiceCallback.h"

#include "net/HttpRequest.h"

void ServiceCallback::attach(rt::HttpRequest& request, const std::string& type) const {
    if (!_handler) return;
    request.addEventListener(type, _owner, _handler);
}
