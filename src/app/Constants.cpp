/*
 * Gives the shared statics their launch values. Sizes that start-up has yet to measure begin at 0,
 * and the scales at not-a-number, so a value used too early spoils the result visibly instead of
 * passing for a real one.
 */
#include "app/Constants.h"

#include <limits>

namespace {
// It compares unequal even to itself, so test with std::isnan; == kUnset is never true.
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
}

const std::string Constants::GameVersion = "1.0.1";
const std::string Constants::PACKAGE_NAME = "zuv.ezadozavud.idevizadudorivovaduvivov";

int32_t Constants::TARGET_WIDTH = 480;
int32_t Constants::TARGET_HEIGHT = 800;
int32_t Constants::stageWidth = 0;
int32_t Constants::stageHeight = 0;
int32_t Constants::screenWidth = 0;
int32_t Constants::screenHeight = 0;
double Constants::X_SCALE = kUnset;
double Constants::Y_SCALE = kUnset;
double Constants::contentScaleFactor = kUnset;

std::string Constants::roomDealer = "Don";
std::string Constants::roomName = "Tazmere's Lair";
double Constants::roomMinAnte = 100;
// Adding 1 to not-a-number leaves not-a-number, so a number must be assigned before the first
// increment.
double Constants::Fold_Count = kUnset;
std::vector<FacebookFriend> Constants::FaceBook_Friends;
bool Constants::isLoading = true;
const std::string Constants::appDir = "app:/";
const std::string Constants::TARGET_APPCONFIG = "casino.vadedarurodidu";
bool Constants::isTablet = false;
bool Constants::isIPhone5Retina = false;

double Constants::aspectRatio = kUnset;
double Constants::normalizedContentScaleFactor = 1;
int32_t Constants::viewPortWidth = 0;
int32_t Constants::viewPortHeight = 0;
double Constants::xOffsetLeft = kUnset;
double Constants::xOffsetRight = kUnset;
bool Constants::shouldViberate = false;
int32_t Constants::AppRatingCounter = 0;
bool Constants::isLoadingNewContent = false;
