#include "display/Tweens.h"

#include <type_traits>
#include <vector>

#include "display/DisplayObject.h"
#include "display/Tween.h"

namespace rt {
namespace {
// The running tweens of the one animation engine, looked up by target. Nothing to destroy, so a
// tween held by a static may stop or go at any time, also while the program's statics are destroyed.
constinit LiveRegistry<Tween> running;
static_assert(std::is_trivially_destructible_v<LiveRegistry<Tween>>);

std::vector<std::shared_ptr<Tween>> runningOf(const void* target) {
    std::vector<std::shared_ptr<Tween>> out;
    running.forEach([&](Tween& t) {
        if (t.key() != target || !t.isRunning()) return;
        if (auto held = t.weak_from_this().lock()) out.push_back(std::move(held));
    });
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
    running.forEach([&](const Tween& t) { n += t.isRunning(); });
    return n;
}

void Tweens::registerRunning(const std::shared_ptr<Tween>& tween) {
    if (tween) running.append(tween->_running);
}

void Tweens::unregisterRunning(Tween* tween) {
    if (tween) running.remove(tween->_running);
}

}  // namespace rt
