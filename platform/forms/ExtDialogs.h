#pragma once
// The colour dialog, the font dialog and the folder browser. They ask the dialog handler first when
// one is set (dkColorDialog, dkFontDialog, dkFolderBrowser); offscreen without a handler they are
// cancelled.
#include <memory>

#include "platform/classes/Component.h"
#include "platform/graphics/Colors.h"

class TFont;
class TStrings;

class TColorDialog : public TComponent {
    TV_CLASS(TColorDialog, TComponent)
public:
    explicit TColorDialog(TComponent* owner);
    ~TColorDialog() override;

    TColor Color() const { return color_; }
    void SetColor(TColor value) { color_ = value; }
    // Up to 16 lines "ColorA=BBGGRR" .. "ColorP=...", in hexadecimal; kept across calls by the
    // caller.
    TStrings* CustomColors() const { return customColors_; }
    void SetCustomColors(TStrings* value);
    // True when the user chose a colour (then Color holds it).
    bool Execute();

private:
    TColor color_ = clBlack;
    TStrings* customColors_;  // owned
};

class TFontDialog : public TComponent {
    TV_CLASS(TFontDialog, TComponent)
public:
    explicit TFontDialog(TComponent* owner);
    ~TFontDialog() override;

    TFont* Font() const { return font_.get(); }
    // Copies value.
    void SetFont(TFont* value);
    // True when the user chose a font (then Font holds it: name, size, style and colour).
    bool Execute();

private:
    std::unique_ptr<TFont> font_;
};

// Asks for a folder starting at directory; true with directory set to the choice.
bool SelectDirectory(const String& caption, const String& root, String& directory);

void RegisterExtDialogs();
