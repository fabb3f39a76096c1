#pragma once
// One chip denomination: its value, its colour code (its place among the denominations) and the name
// of its texture.
#include <cstdint>
#include <string>
#include <utility>

class ColorCodedChip {
public:
    ColorCodedChip(double chipDenomiation, int32_t chipColorCode, std::string textureName)
        : _chipDenomiation(chipDenomiation),
          _chipColorCode(chipColorCode),
          _textureName(std::move(textureName)) {}

    double chipDenomiation() const { return _chipDenomiation; }
    void setChipDenomiation(double value) { _chipDenomiation = value; }
    int32_t chipColorCode() const { return _chipColorCode; }
    void setChipColorCode(int32_t code) { _chipColorCode = code; }
    const std::string& textureName() const { return _textureName; }
    void setTextureName(std::string name) { _textureName = std::move(name); }

private:
    double _chipDenomiation;
    int32_t _chipColorCode;
    std::string _textureName;
};
