#pragma once
// The main screens' layout file (main/<device folder>/common/mainscreen.xml of the theme): the
// parsed document, which the message popup reads directly, and its places copied into a
// MainScreenElements record for the other screens.
//
// The file is read when the holder is made (the first getInstance(), at start-up before any screen
// is built), so every screen finds it in place. A file that cannot be read or parsed is traced and
// leaves an empty document and a record whose places are all 0.
#include <memory>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "data/XmlDocument.h"
#include "utils/MainScreenElements.h"

class MainElementsInfo {
    // Only getInstance() can name the guard; any other construction (a null guard) throws.
    struct Guard {};

public:
    static inline const std::string FILE_NAME = "mainscreen.xml";

    static MainElementsInfo& getInstance();
    // Forgets the holder, so that the next getInstance() reads the file again (tests, restarts).
    // References taken before are dangling afterwards.
    static void resetInstance();

    explicit MainElementsInfo(const Guard* guard);

    // "assets/themes/defaultTheme/main/" + device folder + "/common/mainscreen.xml".
    static std::string layoutPath();

    const rt::XmlDocument& mainScreen() const { return _mainScreen; }
    bool isLoaded() const { return _mainScreen.ok(); }
    const MainScreenElements& uiElements() const { return _uiElements; }
    const MainScreenElements& getMainScreenElementsInfo() const { return _uiElements; }

    // The element at a path of element names under `theme` ("genericpopup/okbtn"); an empty node
    // when a step is missing.
    pugi::xml_node element(std::string_view path) const;
    // The attribute's number; 0 when the element or the attribute is absent or not a number.
    double value(std::string_view path, std::string_view attribute) const;

    // Fills a record from a layout document (every place the file can hold, 0 where it is absent).
    static MainScreenElements elementsFrom(const rt::XmlDocument& document);

private:
    rt::XmlDocument _mainScreen;
    MainScreenElements _uiElements;
};
