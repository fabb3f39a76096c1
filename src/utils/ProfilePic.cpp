/*
 * Builds the address of a player picture, loads it over HTTP, decodes the bytes into a texture and
 * passes that to the stored callback. One loader, one callback and one texture are held at a time,
 * so a new request replaces the previous request and its callback. usesDefaultPicture decides both
 * the address and whether a size is sent. Failures end in the log, and the callback is not run.
 */
#include "utils/ProfilePic.h"

#include "app/ConfigSettings.h"
#include "core/ErrorEvent.h"
#include "display/Texture.h"
#include "net/HttpRequest.h"
#include "net/PercentEncoding.h"
#include "net/UrlVariables.h"
#include "utils/ErrorHandler.h"

namespace {

// Lets a host setting be written with or without its final slash; an empty host becomes "/".
std::string withSlash(std::string host) {
    if (host.empty() || host.back() != '/') host += '/';
    return host;
}

}  // namespace

ProfilePic::ProfilePic() = default;

ProfilePic::~ProfilePic() {
    if (_loader) _loader->close();
}

bool ProfilePic::usesDefaultPicture(const std::string& udid, int32_t loggedInFrom) {
    return udid.empty() || loggedInFrom == GUEST_LOGIN;
}

// For an empty udid and gender "male" the path after the bucket host is DEFAULT_PICTURE_PATH
// followed by "male.jpg".
std::string ProfilePic::pictureAddress(const std::string& udid, const std::string& gender,
                                       int32_t loggedInFrom) {
    const auto& settings = ConfigSettings::getInstance();
    if (usesDefaultPicture(udid, loggedInFrom)) {
        return withSlash(settings.getValue(ConfigSettings::STORAGE_BUCKET_URL)) + DEFAULT_PICTURE_PATH +
               rt::percentEncode(gender) + ".jpg";
    }
    return withSlash(settings.getValue(ConfigSettings::SOCIAL_GRAPH_URL)) + rt::percentEncode(udid) +
           "/picture";
}

void ProfilePic::getProfilePic(const std::string& udid, int32_t width, int32_t height,
                               const std::string& gender, Callback callback, int32_t loggedInFrom) {
    _callback = std::move(callback);
    _udid = udid;
    if (_loader) _loader->close();
    rt::UrlVariables variables;
    // Only the social picture takes a size; for the default picture width and height are ignored.
    if (!usesDefaultPicture(udid, loggedInFrom)) {
        variables.set("width", static_cast<std::int64_t>(width));
        variables.set("height", static_cast<std::int64_t>(height));
    }
    _loader = rt::HttpRequest::create();
    // Limits and listeners are set before load, so no outcome can arrive unheard or uncapped.
    rt::HttpLimits limits;
    limits.maxBytes = PICTURE_MAX_BYTES;
    _loader->setLimits(limits);
    _loader->addEventListener(rt::HttpRequest::COMPLETE, _life, [this](rt::Event& e) { onComplete(e); });
    _loader->addEventListener(rt::HttpRequest::IO_ERROR, _life, [this](rt::Event& e) { onIOError(e); });
    _loader->addEventListener(rt::HttpRequest::SECURITY_ERROR, _life,
                              [this](rt::Event& e) { onSecurityError(e); });
    _loader->load(pictureAddress(udid, gender, loggedInFrom), variables);
    _requestedUrl = _loader->url();
}

void ProfilePic::onComplete(rt::Event& event) {
    const auto* request = rt::HttpRequest::from(event);
    if (!request) return;
    std::string error;
    // On a decoding failure the earlier _bitmap stays in place.
    auto texture = rt::Texture::fromBytes(request->bytes(), 1, false, &error);
    if (!texture) {
        ErrorHandler::log(CLASS_NAME, "the picture of " + request->url() + " could not be decoded: " + error);
        return;
    }
    // The comparison keeps the texture about to be delivered from being disposed.
    if (_bitmap && _bitmap != texture) _bitmap->dispose();
    _bitmap = texture;
    _callback(Picture{texture});
}

void ProfilePic::onIOError(rt::Event& event) {
    // An event of another type is still logged, just without its number and text.
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    ErrorHandler::log(
        CLASS_NAME,
        "IOError" + (error ? std::to_string(error->errorID()) + " Error = " + error->text() : std::string()));
}

void ProfilePic::onSecurityError(rt::Event& event) {
    const auto* error = dynamic_cast<const rt::ErrorEvent*>(&event);
    ErrorHandler::log(
        CLASS_NAME, "friend-profile photo request was either cancelled or encountered some security error " +
                        (error ? error->text() : std::string()));
}
