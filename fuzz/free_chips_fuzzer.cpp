// The free-chips offers on the stage, one offer taken (invite a friend, like, watch the video,
// download either app) and its reward answered with anything: a status, a transport failure, or
// only after the offers have closed. The friends' names come from the social network and are fuzzed
// too. Whatever arrives:
// - exactly one reward request goes out, to the offer's path;
// - the balance moves only to the integer part of a finite number the answer carried;
// - an offer is marked used only for an "ok" answer or a refusal as a reward given before; every
//   answer that arrives is told in one popup while the offers are open -- the reward message for
//   "ok", the refusal popup for anything else -- and a failure that brings no answer in none.
//
// The input: the answer and three friends' names as strings, then from the end one byte each for a
// social player or not, the offer and how it is answered.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "app/Constants.h"
#include "display/Button.h"
#include "display/Events.h"
#include "models/MainModel.h"
#include "models/UserInfo.h"
#include "models/localstorage/LocalStorage.h"
#include "services/FreeChipsService.h"
#include "support/AnswerFacts.h"
#include "support/GameStage.h"
#include "ui/PopUpManager.h"
#include "views/popup/GenericPopup.h"
#include "views/stores/FreeChipsLogoItem.h"
#include "views/stores/FreeChipsVw.h"
#include "views/stores/InviteRandomFriendVw.h"

namespace {

using Offer = FreeChipsVw::Offer;

enum class Answer { Ok, ServerError, Transport, AfterClosing };

const std::string& pathOf(Offer offer) {
    switch (offer) {
        case Offer::Invite:
            return FreeChipsService::INVITE_FRIENDS_PATH;
        case Offer::Like:
            return FreeChipsService::LIKE_US_PATH;
        case Offer::Watch:
            return FreeChipsService::REFILL_PATH;
        case Offer::DownloadMV:
            return FreeChipsService::DOWNLOAD_MV_PATH;
        case Offer::DownloadBT:
            break;
    }
    return FreeChipsService::DOWNLOAD_BT_PATH;
}

rt::Button* buttonOf(const FreeChipsVw& offers, Offer offer) {
    switch (offer) {
        case Offer::Invite:
            return offers.inviteRow() ? offers.inviteRow()->actionBtn.get() : nullptr;
        case Offer::Like:
            return offers.likeRow() ? offers.likeRow()->actionBtn.get() : nullptr;
        case Offer::Watch:
            return offers.watchRow()->actionBtn.get();
        case Offer::DownloadMV:
            return offers.downloadMVRow()->actionBtn.get();
        case Offer::DownloadBT:
            break;
    }
    return offers.downloadBTRow()->actionBtn.get();
}

// The offer's once-per-installation flag, if it has one.
bool usedFlag(const FreeChipsSettings& flags, Offer offer) {
    switch (offer) {
        case Offer::Like:
            return flags.isLikeUsed;
        case Offer::DownloadMV:
            return flags.isMVDownloaded;
        case Offer::DownloadBT:
            return flags.isBTPDownloaded;
        default:
            return false;
    }
}

int32_t chips() {
    const auto& user = MainModel::getInstance().userInfo;
    return user ? user->chips : 0;
}

void takeOffer(FuzzedDataProvider& input, fuzz::GameStage& stage) {
    auto& harness = stage.harness();
    auto& http = harness.http();
    const std::string answer = input.ConsumeRandomLengthString(4096);
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) names.push_back(input.ConsumeRandomLengthString(256));
    const bool social = input.ConsumeBool();
    const auto offer = static_cast<Offer>(input.ConsumeIntegralInRange(0, 4));
    static const Answer kAnswers[] = {Answer::Ok,        Answer::Ok,          Answer::Ok,
                                      Answer::Ok,        Answer::Ok,          Answer::ServerError,
                                      Answer::Transport, Answer::AfterClosing};
    const Answer how = input.PickValueInArray(kAnswers);

    LocalUserProfile profile;
    profile.loggedInAs = social ? Constants::FB_LOGIN_OPTION : 0;
    LocalStorage::getInstance().setLocaluserprofile(profile);
    Constants::FaceBook_Friends.clear();
    for (size_t i = 0; i < names.size(); ++i)
        Constants::FaceBook_Friends.push_back({names[i], "fb" + std::to_string(i)});

    auto offers = FreeChipsVw::create();
    stage.stage().addChild(offers);
    harness.frames(1);
    rt::Button* button = buttonOf(*offers, offer);
    if (!button) {
        // The invite row and the like row stand in each other's place.
        FUZZ_EXPECT((offers->inviteRow() != nullptr) == social && (offers->likeRow() != nullptr) == !social);
        offers->removeFromParent();
        offers->cleanUp();
        return;
    }
    const size_t sentBefore = http.size();
    button->dispatchEventWith(rt::Events::TRIGGERED);
    if (offer == Offer::Watch) harness.loop().advance(FreeChipsVw::VIDEO_MS);
    harness.frames(1);
    // The picture of the invited friend is asked too; the reward is the one request to its path.
    size_t rewards = 0;
    for (size_t i = sentBefore; i < http.size(); ++i) {
        if (http.request(i).url().find(pathOf(offer)) != std::string::npos) ++rewards;
    }
    FUZZ_EXPECT(rewards == 1);
    const size_t index = *http.findLast(pathOf(offer));

    const int32_t before = chips();
    const bool usedBefore = usedFlag(LocalStorage::getInstance().freeChipsSetting(), offer);
    if (how == Answer::AfterClosing) {
        offers->removeFromParent();
        offers->cleanUp();
    }
    if (how == Answer::Transport) {
        http.failIO(index);
    } else {
        http.respond(index, answer, how == Answer::ServerError ? 500 : 200);
    }
    harness.frames(2);

    const auto facts = fuzz::readAnswer(answer, "");
    const bool read = how == Answer::Ok || how == Answer::AfterClosing;
    const bool ok = read && facts.status == "ok";
    const bool givenBefore =
        read && facts.status == "error" && facts.message == FreeChipsVw::ALREADY_GIVEN_MESSAGE;
    FUZZ_EXPECT(fuzz::balanceFollows(facts, before, chips()));
    if (!ok) FUZZ_EXPECT(chips() == before);
    const bool used = usedFlag(LocalStorage::getInstance().freeChipsSetting(), offer);
    if (!ok && !givenBefore) FUZZ_EXPECT(used == usedBefore);
    if ((ok || givenBefore) && offer != Offer::Invite && offer != Offer::Watch) FUZZ_EXPECT(used);
    const size_t shown = offers->rewardPopups().size();
    FUZZ_EXPECT(shown == ((read && how != Answer::AfterClosing) ? 1u : 0u));
    if (shown == 1) {
        FUZZ_EXPECT(offers->rewardPopups()[0]->name() ==
                    (ok ? FreeChipsVw::REWARD_POPUP_NAME : FreeChipsVw::REFUSAL_POPUP_NAME));
    }
    FUZZ_EXPECT(rt::PopUpManager::instance().numPopUps() == shown);
    if (how != Answer::AfterClosing) {
        offers->removeFromParent();
        offers->cleanUp();
    }
    harness.frames(1);
    FUZZ_EXPECT(rt::PopUpManager::instance().numPopUps() == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& stage = fuzz::GameStage::get();
    stage.beginInput(1000);
    FuzzedDataProvider input(data, size);
    takeOffer(input, stage);
    Constants::FaceBook_Friends.clear();
    stage.endInput();
    return 0;
}
