#pragma once
// The frame tool's page: size, built-in or own strip, the passe-partout band, a colour tint of the
// strip and the strip's filters.
#include "platform/forms/Forms.h"

class TButton;
class TCheckBox;
class TColorFilter;
class TComboFlat;
class TFiltersEditor;
class TFrameTool;
class TGroupBox;
class TLabel;
class TPageControl;
class TPanel;
class TScrollBar;
class TTabSheet;

class TFrameToolEditor : public TForm {
    TV_CLASS(TFrameToolEditor, TForm)
public:
    explicit TFrameToolEditor(TComponent* owner);

    void FormShow(TObject* Sender);
    void SBSizeChange(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void BBrowseClick(TObject* Sender);
    void CBResizeClick(TObject* Sender);
    void SBPasSizeChange(TObject* Sender);
    void CBChangeColorClick(TObject* Sender);
    void SBRedChange(TObject* Sender);
    void SBGreenChange(TObject* Sender);
    void SBBlueChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PagePaspartouChange(TObject* Sender);

    // Loads a picture file as the tool's own strip (what "&Browse..." does once a file is chosen);
    // a file that cannot be read raises an error naming it and changes nothing.
    void LoadFrameFile(const String& fileName);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;
    TScrollBar* SBSize = nullptr;
    TLabel* LSize = nullptr;
    TComboFlat* CBStyle = nullptr;
    TButton* BBrowse = nullptr;
    TCheckBox* CBResize = nullptr;
    TTabSheet* TabPaspartou = nullptr;
    TPanel* Panel1 = nullptr;
    TScrollBar* SBPasSize = nullptr;
    TLabel* LPasSize = nullptr;
    TPageControl* PagePaspartou = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabPattern = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TCheckBox* CBChangeColor = nullptr;
    TGroupBox* GroupColors = nullptr;
    TScrollBar* SBRed = nullptr;
    TScrollBar* SBGreen = nullptr;
    TScrollBar* SBBlue = nullptr;
    TLabel* LRed = nullptr;
    TLabel* LGreen = nullptr;
    TLabel* LBlue = nullptr;
    TTabSheet* TabFilters = nullptr;

    TFiltersEditor* FiltersPage() const { return filters_; }

protected:
    void Loaded() override;

private:
    // The first colour filter of the strip; nil when it has none.
    TColorFilter* colorFilter() const;
    void loadColors();
    void filtersChanged(TObject* Sender);
    void colorChanged(TScrollBar& bar, TLabel& label, void (TColorFilter::*write)(int));

    TFrameTool* tool_ = nullptr;
    TFiltersEditor* filters_ = nullptr;
    bool loading_ = false;
};

void RegisterFrameToolEditor();
