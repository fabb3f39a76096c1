#pragma once
// A row of symbols, one per page, the selected page's drawn with the selected symbol. A tap before
// the selected symbol goes to the previous page, one after it to the next; while the indicator has
// the stage's focus, Left and Right do the same. Every change of the page dispatches "change".
#include <functional>
#include <memory>
#include <vector>

#include "ui/Control.h"
#include "ui/Padding.h"

namespace rt {

class KeyboardEvent;
class TouchEvent;

class PageIndicator : public Control {
public:
    using KindSelf = PageIndicator;
    using KindBase = Control;
    using SymbolFactory = std::function<std::shared_ptr<DisplayObject>()>;

    PageIndicator();
    ~PageIndicator() override;

    int pageCount() const { return _pageCount; }
    void setPageCount(int count);
    // Kept within 0..pageCount - 1 (0 with no pages).
    int selectedIndex() const { return _selectedIndex; }
    void setSelectedIndex(int index);
    double gap() const { return _gap; }
    void setGap(double v);
    const Padding& padding() const { return _padding; }
    void setPadding(const Padding& p);

    // Makers of the symbols (empty: small grey and white squares).
    void setNormalSymbolFactory(SymbolFactory factory);
    void setSelectedSymbolFactory(SymbolFactory factory);
    // The symbol of a page (after validation), or null.
    DisplayObject* symbolAt(size_t index) const;

    void setIsEnabled(bool on) override;
    // The whole indicator takes touches, not only its symbols.
    DisplayObject* hitTest(const Point& local) override;

protected:
    void draw() override;

private:
    void onTouch(TouchEvent& e);
    void onKey(KeyboardEvent& e);
    std::shared_ptr<DisplayObject> makeSymbol(bool selected) const;

    int _pageCount = 1;
    int _selectedIndex = 0;
    double _gap = 0;
    Padding _padding;
    SymbolFactory _normalFactory;
    SymbolFactory _selectedFactory;
    std::vector<std::shared_ptr<DisplayObject>> _symbols;
    int _symbolsSelected = -1;
    int _touchId = -1;
};

}  // namespace rt
