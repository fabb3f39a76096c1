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
#include "models/localstorage/RecordJson.h"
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
    // What was read comes back the same once written (compared as written text: a field the record
    // never rebuilds may hold NaN, which only equals itself there).
    auto same = [](const rt::Json& a, const rt::Json& b) { return a.dump() == b.dump(); };
    FUZZ_EXPECT(same(toJson(storage.localuserprofile()), toJson(profile)));
    FUZZ_EXPECT(same(toJson(storage.usersettings()), toJson(settings)));
    FUZZ_EXPECT(same(toJson(storage.freeChipsSetting()), toJson(flags)));
    if (user) {
        auto again = storage.getUserInfo();
        FUZZ_EXPECT(again != nullptr && same(toJson(*again), toJson(*user)));
    }
    FUZZ_EXPECT(storage.sLoggedIn() == loggedIn);
    return 0;
}
