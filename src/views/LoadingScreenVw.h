#pragma once
// A screen meant to stand between two screens while the next one's sprite sheet loads: a progress
// bar with a text above it. Building it queues the sheet recorded for the next screen. No screen
// change leads here today.
#include <any>
#include <memory>
#include <string>

#include "display/Sprite.h"
#include "mvc/View.h"

namespace rt {
class Quad;
class TextField;
}  // namespace rt

class ProgressBar;

class LoadingScreenVw : public rt::Sprite, public rt::View {
public:
    static inline const std::string CLASS_NAME = "LoadingScreenVw";
    static constexpr int BAR_WIDTH = 150;
    static constexpr int BAR_HEIGHT = 25;
    static constexpr std::uint32_t BAR_COLOR = 0x00FF00;

    explicit LoadingScreenVw(const std::any& params = {});
    ~LoadingScreenVw() override;

    void postConstruct() override;
    // The band text of the whole percentage of ratio.
    void updateLoading(double ratio);
    // " Loading " + percentage + "%".
    void updateLoadingPercentage(double ratio);

    // The text shown for a whole percentage while the first loading runs.
    static std::string bandText(int percent);

    std::shared_ptr<ProgressBar> MProgressBar;
    const std::shared_ptr<rt::TextField>& loadingText() const { return _loadingText; }

private:
    void placeText(double centreX);

    std::shared_ptr<rt::Quad> _backdrop;
    std::shared_ptr<rt::TextField> _loadingText;
};
