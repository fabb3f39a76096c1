#pragma once
// A box of width x height points showing text in a TextFormat. TrueType text is shaped and drawn glyph
// by glyph from the glyph atlas that every field shares, rasterised at the display's content scale
// (sharp on any screen), so fields batch with each other; a face name that names a registered bitmap
// font draws with its glyphs instead. Setting width or height changes the box, not
// the scale; autoSize grows the box to the text in the chosen directions; autoScale shrinks the text
// until it fits the box.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/BitmapFont.h"
#include "display/DisplayObject.h"
#include "display/TextFormat.h"
#include "display/Texture.h"
#include "display/TrueTypeFace.h"

namespace rt {

class TextField : public DisplayObject {
public:
    TextField(double width, double height, std::string text = {}, std::string fontName = "Verdana",
              double fontSize = 12, std::uint32_t color = 0x000000, bool bold = false);
    ~TextField() override;

    const std::string& text() const { return _text; }
    void setText(std::string text);
    const TextFormat& format() const { return _format; }
    void setFormat(const TextFormat& format);

    const std::string& fontName() const { return _format.font; }
    void setFontName(std::string name);
    double fontSize() const { return _format.size; }
    void setFontSize(double size);
    std::uint32_t color() const { return _format.color; }
    void setColor(std::uint32_t rgb);
    bool bold() const { return _format.bold; }
    void setBold(bool on);
    bool italic() const { return _format.italic; }
    void setItalic(bool on);
    bool underline() const { return _format.underline; }
    void setUnderline(bool on);
    HAlign hAlign() const { return _format.hAlign; }
    void setHAlign(HAlign a);
    VAlign vAlign() const { return _format.vAlign; }
    void setVAlign(VAlign a);
    double leading() const { return _format.leading; }
    void setLeading(double points);
    AutoSize autoSize() const { return _autoSize; }
    void setAutoSize(AutoSize a);
    bool autoScale() const { return _autoScale; }
    void setAutoScale(bool on);
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool on);
    // Shows a thin outline of the box (layout debugging).
    bool border() const { return _border; }
    void setBorder(bool on) { _border = on; }

    double width() const override;
    double height() const override;
    void setWidth(double w) override;
    void setHeight(double h) override;

    // The area the text covers inside the box, in the field's own space.
    Rectangle textBounds() const;
    // Whether the text is drawn with a bitmap font.
    bool usesBitmapFont() const;

    bool setProperty(const std::string& name, double value) override;
    std::optional<double> getProperty(const std::string& name) const override;
    void render(RenderSupport& support) override;
    void dispose() override;

protected:
    Rectangle localBounds() const override;

private:
    void invalidate() { _dirty = true; }
    void update() const;
    void updateTrueType() const;
    void updateBitmap(const BitmapFont& font) const;
    void applyAutoSize(double textWidth, double textHeight) const;

    std::string _text;
    TextFormat _format;
    mutable double _w;
    mutable double _h;
    AutoSize _autoSize = AutoSize::None;
    bool _autoScale = false;
    bool _wordWrap = true;
    bool _border = false;

    // Cached drawing, rebuilt when something changed.
    mutable bool _dirty = true;
    // TrueType text: a quad per glyph (and underline) from the shared glyph atlas, cut to the box.
    struct GlyphQuad {
        Rectangle local;   // in the field's points
        Rectangle pixels;  // in the atlas page
        const GlyphSlot* slot;
        bool white;  // a line drawn from the page's white patch
    };
    mutable std::shared_ptr<TrueTypeFace> _face;
    mutable std::vector<GlyphQuad> _glyphQuads;
    mutable std::shared_ptr<BitmapFont> _bitmapFont;
    mutable BitmapFont::Layout _layout;
    mutable Rectangle _textBounds;
    mutable double _renderScale = 1;
};

}  // namespace rt
