// The records kept on the device (login profile, player record, settings, free-chips flags, the
// signed-in marker), read back from items of any content: an item written by another version, or
// damaged, reads as its defaults or as absent, and whatever is read can be written and read again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <fuzzer/FuzzedDataProvider.h>

#include "data/MemorySecureStore.h"
#include "models/localstorage/LocalStorage.h"
#include "support/FuzzHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Harness::get();
    auto store = std::make_shared<rt::MemorySecureStore>();
    LocalStorage& storage = LocalStorage::getInstance();
    storage.setStore(store);

    FuzzedDataProvider input(data, size);
    const std::string* items[] = {&LocalStorage::PROFILE_ITEM, &LocalStorage::USER_INFO_ITEM,
                                  &LocalStorage::SETTINGS_ITEM, &LocalStorage::FREE_CHIPS_ITEM,
                                  &LocalStorage::LOGGED_IN_AS_ITEM};
    for (const std::string* item : items) {
        std::string text = input.ConsumeRandomLengthString(2048);
        store->setItem(*item, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    LocalUserProfile profile = storage.localuserprofile();
    std::shared_ptr<UserInfo> user = storage.getUserInfo();
    UserSettings settings = storage.usersettings();
    FreeChipsSettings flags = storage.freeChipsSetting();
    double loggedIn = storage.sLoggedIn();

    storage.setLocaluserprofile(profile);
    if (user) storage.setUserInfo(*user);
    storage.setUsersettings(settings);
    storage.setFreeChipsSetting(flags);
    storage.setSLoggedIn(loggedIn);
    (void)storage.localuserprofile();
    (void)storage.usersettings();
    (void)storage.freeChipsSetting();
    if (user) FUZZ_EXPECT(storage.getUserInfo() != nullptr);
    (void)storage.sLoggedIn();
    return 0;
}
