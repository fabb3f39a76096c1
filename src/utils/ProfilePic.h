#pragma once
// Fetches one player picture and hands it to a callback as a bitmap: the social network's picture of
// a social id at a requested size, or, for a guest (login kind 201) or an empty id, the default
// picture of a gender from the maker's storage bucket. The hosts are the packaged settings
// SOCIAL_GRAPH_URL and STORAGE_BUCKET_URL.
//
// Outside input is handled safely: the id and the gender go into the address path percent-encoded,
// so "/", "?" or "#" in them cannot change the address. A failed load, and a "complete" answer whose
// bytes are no picture, are logged and reach no callback; the caller keeps its placeholder. The
// callback is bound to its owner's lifetime, and so is the fetch to this object's: an answer for an
// owner or a ProfilePic that is gone is dropped. A picture that replaces an earlier one of the same
// ProfilePic releases the earlier texture.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace rt {
class Event;
class HttpRequest;
class Texture;
}  // namespace rt

class ProfilePic {
public:
    static inline const std::string CLASS_NAME = "ProfilePic";
    static constexpr int32_t GUEST_LOGIN = 201;
    static inline const std::string DEFAULT_PICTURE_PATH = "vadaduvoze/profilepic/";
    // A picture may be larger than the service's answers (the request's default cap), but a picture
    // that is no player's avatar must not fill the memory; past this the fetch fails as an ioError.
    static constexpr std::size_t PICTURE_MAX_BYTES = 8 * 1024 * 1024;

    // What the callback receives.
    struct Picture {
        std::shared_ptr<rt::Texture> bitmap;
    };

    // A handler bound to an owner's lifetime; the owner is never kept alive.
    class Callback {
    public:
        Callback() = default;
        template <class T>
        Callback(const std::shared_ptr<T>& owner, std::function<void(const Picture&)> fn)
            : _owner(std::weak_ptr<const void>(owner)), _fn(std::move(fn)) {}

        void operator()(const Picture& picture) const {
            if (_fn && !_owner.expired()) _fn(picture);
        }

    private:
        std::weak_ptr<const void> _owner;
        std::function<void(const Picture&)> _fn;
    };

    ProfilePic();
    ~ProfilePic();
    ProfilePic(const ProfilePic&) = delete;
    ProfilePic& operator=(const ProfilePic&) = delete;

    // Starts the fetch (a fetch still running is dropped).
    void getProfilePic(const std::string& udid, int32_t width, int32_t height, const std::string& gender,
                       Callback callback, int32_t loggedInFrom);

    // The address getProfilePic loads, without the query: the social picture of udid, or the
    // default picture of gender.
    static std::string pictureAddress(const std::string& udid, const std::string& gender,
                                      int32_t loggedInFrom);
    static bool usesDefaultPicture(const std::string& udid, int32_t loggedInFrom);

    // The last picture delivered, or null.
    const std::shared_ptr<rt::Texture>& bitmap() const { return _bitmap; }
    // The full address of the last fetch, query included.
    const std::string& requestedUrl() const { return _requestedUrl; }

private:
    void onComplete(rt::Event& event);
    void onIOError(rt::Event& event);
    void onSecurityError(rt::Event& event);

    Callback _callback;
    std::string _udid;
    std::shared_ptr<rt::HttpRequest> _loader;
    std::shared_ptr<rt::Texture> _bitmap;
    std::string _requestedUrl;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};
