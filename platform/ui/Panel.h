#pragma once
// A scroll container with a header across its top. The header is made by createHeader() (through
// the header factory, with the panel's header style name); a subclass may override createHeader()
// to adjust or hide the header it makes. A hidden header takes no room: the view then starts at the
// panel's top edge.
#include <functional>
#include <memory>
#include <string>

#include "ui/ScrollContainer.h"

namespace rt {

class Header;

class Panel : public ScrollContainer {
public:
    using KindSelf = Panel;
    using KindBase = ScrollContainer;
    using HeaderFactory = std::function<std::shared_ptr<Header>()>;

    static constexpr const char* DEFAULT_CHILD_STYLE_NAME_HEADER = "rt-panel-header";

    Panel();
    ~Panel() override;

    // The header's title.
    const std::string& title() const { return _title; }
    void setTitle(const std::string& title);

    // Before the first validation; a custom style name replaces the default one.
    void setHeaderFactory(HeaderFactory factory);
    void setCustomHeaderStyleName(const std::string& name);
    // Null until the first validation.
    Header* header() const { return _header.get(); }

protected:
    void initialize() override;
    void draw() override;
    // Makes the header and puts it on the panel.
    virtual void createHeader();
    Padding chromeInsets() override;
    Point measureChrome() override;
    void layoutChrome(double width, double height) override;
    bool isChrome(const DisplayObject* child) const override;
    // The style name the header gets unless a custom one is set.
    virtual const char* defaultHeaderStyleName() const { return DEFAULT_CHILD_STYLE_NAME_HEADER; }

private:
    std::string _title;
    HeaderFactory _headerFactory;
    std::string _customHeaderStyleName;
    std::shared_ptr<Header> _header;
};

}  // namespace rt
