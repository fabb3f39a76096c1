#pragma once
// The factors that turn layout numbers of the 480 x 800 design space into screen pixels, taken from
// Constants when a view is built. As a rule an x or width is multiplied by the width ratio
// (screenWidth / TARGET_WIDTH) and a y or height by the height ratio; some places use X_SCALE (the
// larger ratio) and Y_SCALE (the smaller) instead, or divide by contentScaleFactor.
//
// Factors that start-up has not set yet are made up so that they stay finite: a ratio over a design
// size of 0 is 1, an unset X_SCALE or Y_SCALE is the larger or smaller ratio, an unset
// contentScaleFactor is the larger design / screen ratio (1 while the screen size is 0).
#include <algorithm>
#include <vector>

#include "display/Point.h"

class LayoutScale {
public:
    LayoutScale(double widthRatio, double heightRatio, double xScale, double yScale,
                double contentScaleFactor);

    // The factors of the screen now.
    static LayoutScale current();

    double widthRatio() const { return _widthRatio; }
    double heightRatio() const { return _heightRatio; }
    double xScale() const { return _xScale; }
    double yScale() const { return _yScale; }
    double contentScaleFactor() const { return _contentScaleFactor; }

    // The rule.
    double x(double designX) const { return designX * _widthRatio; }
    double y(double designY) const { return designY * _heightRatio; }
    rt::Point place(double designX, double designY) const { return {x(designX), y(designY)}; }
    // x by X_SCALE, y by Y_SCALE.
    rt::Point placeByAxisScale(double designX, double designY) const {
        return {designX * _xScale, designY * _yScale};
    }
    // Both by the width ratio.
    rt::Point placeByWidthRatio(double designX, double designY) const {
        return {designX * _widthRatio, designY * _widthRatio};
    }
    // A size drawn for the design size, as a texture of contentScaleFactor shows it.
    double byContentScale(double designSize) const { return designSize / _contentScaleFactor; }
    // An x or width across a panel picture that starts at the screen's left edge: by the picture's
    // own scale, never more than the width ratio. On a screen of the design's proportions or taller
    // that is the rule's x; on a wider one (a tablet) the place stays on the picture instead of
    // spreading past its right edge.
    double xOnPicture(double designX) const {
        return designX * std::min(_widthRatio, 1.0 / _contentScaleFactor);
    }
    // [x, y, ...]: x as xOnPicture, y by the height ratio.
    rt::Point placeOnPicture(const std::vector<double>& xy) const;

    // The same over a record field [x, y, ...] (missing entries read as 0).
    rt::Point place(const std::vector<double>& xy) const;
    // x stays 0.
    rt::Point placeYOnly(const std::vector<double>& xy) const;
    rt::Point placeByAxisScale(const std::vector<double>& xy) const;
    // [x, y, width, height]: the width by the width ratio, the height by the height ratio.
    rt::Point size(const std::vector<double>& xywh) const;
    // [x, y, width, height]: both divided by contentScaleFactor.
    rt::Point sizeByContentScale(const std::vector<double>& xywh) const;

    // Entry index of a record field; 0 when the field is shorter.
    static double at(const std::vector<double>& field, size_t index);

private:
    double _widthRatio;
    double _heightRatio;
    double _xScale;
    double _yScale;
    double _contentScaleFactor;
};
