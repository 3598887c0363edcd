#pragma once
// The painted scroll bar's page (also the legend scroll bar's): repeat, size, delay and arrows, the
// bar's pens and brushes, and its thumb.
#include "platform/forms/Forms.h"

class TButtonColor;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TPageControl;
class TTabSheet;
class TUpDown;
class TZebScrollBar;

class TScrollbarEditor : public TForm {
    TV_CLASS(TScrollbarEditor, TForm)
public:
    explicit TScrollbarEditor(TComponent* owner);

    // For a page that embeds this one for a bar whose thumb size it manages itself.
    void HideThumbSizeControls();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBBevelChange(TObject* Sender);
    void CBAutoClick(TObject* Sender);
    void Edit1Change(TObject* Sender);
    void Edit2Change(TObject* Sender);
    void EThumbSizeChange(TObject* Sender);
    void CBStyleChange(TObject* Sender);
    void CBArrowsClick(TObject* Sender);
    void ERoundSizeChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);
    void PageControl2Change(TObject* Sender);
    void PageThumbChange(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet3 = nullptr;
    TTabSheet* TabFormat = nullptr;
    TTabSheet* TabSheet2 = nullptr;
    TCheckBox* CBAuto = nullptr;
    TUpDown* UDSize = nullptr;
    TUpDown* UDDelay = nullptr;
    TCheckBox* CBArrows = nullptr;
    TButtonColor* ButtonColor1 = nullptr;
    TPageControl* PageControl2 = nullptr;
    TTabSheet* TabBorder = nullptr;
    TTabSheet* TabBack = nullptr;
    TTabSheet* TabArrows = nullptr;
    TTabSheet* TabDisabled = nullptr;
    TPageControl* PageThumb = nullptr;
    TTabSheet* TabThumbOptions = nullptr;
    TTabSheet* TabThumbBorder = nullptr;
    TTabSheet* TabThumbPattern = nullptr;
    TLabel* LThumbSize = nullptr;
    TEdit* EThumbSize = nullptr;
    TUpDown* UDThumbSize = nullptr;
    TComboBox* CBBevel = nullptr;
    TComboBox* CBStyle = nullptr;
    TUpDown* UDRoundSize = nullptr;

protected:
    void Loaded() override;

private:
    TZebScrollBar* bar_ = nullptr;
    bool loading_ = false;
};

void RegisterScrollbarEditor();
