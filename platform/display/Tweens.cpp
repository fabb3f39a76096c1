#include "display/Tweens.h"

#include <algorithm>
#include <vector>

#include "display/DisplayObject.h"
#include "display/Tween.h"

namespace rt {
namespace {
// The running tweens of the one animation engine, looked up by target.
std::vector<std::weak_ptr<Tween>>& running() {
    static std::vector<std::weak_ptr<Tween>> list;
    return list;
}

std::vector<std::shared_ptr<Tween>> runningOf(const void* target) {
    std::vector<std::shared_ptr<Tween>> out;
    for (auto& w : running()) {
        auto t = w.lock();
        if (t && t->key() == target && t->isRunning()) out.push_back(t);
    }
    return out;
}
}  // namespace

std::shared_ptr<Tween> Tweens::tween(const std::shared_ptr<DisplayObject>& target, double durationSec,
                                     Transition transition, AnimationClock* clock) {
    return Tween::create(target, durationSec, transition)->start(clock);
}

void Tweens::removeTweens(const void* target) {
    if (!target) return;
    for (auto& t : runningOf(target)) t->stop();
}

bool Tweens::containsTweens(const void* target) {
    return target && !runningOf(target).empty();
}

size_t Tweens::numRunning() {
    size_t n = 0;
    for (auto& w : running()) {
        auto t = w.lock();
        n += t && t->isRunning();
    }
    return n;
}

void Tweens::registerRunning(const std::shared_ptr<Tween>& tween) {
    auto& list = running();
    std::erase_if(list, [](const std::weak_ptr<Tween>& w) { return w.expired(); });
    list.push_back(tween);
}

void Tweens::unregisterRunning(const Tween* tween) {
    auto& list = running();
    std::erase_if(list, [tween](const std::weak_ptr<Tween>& w) {
        auto t = w.lock();
        return !t || t.get() == tween;
    });
}

}  // namespace rt
