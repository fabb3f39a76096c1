#pragma once
// The once-only free-chips offers already used on this device.
class FreeChipsSettings {
public:
    explicit FreeChipsSettings(bool isLikeUsed = false, bool isMVDownloaded = false,
                               bool isBTPDownloaded = false)
        : isLikeUsed(isLikeUsed), isMVDownloaded(isMVDownloaded), isBTPDownloaded(isBTPDownloaded) {}

    bool isLikeUsed = false;
    // The maker's first and second other app.
    bool isMVDownloaded = false;
    bool isBTPDownloaded = false;

    bool operator==(const FreeChipsSettings&) const = default;
};
