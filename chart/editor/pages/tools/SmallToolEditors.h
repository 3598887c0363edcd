#pragma once
// Small pages: the axis scroll bar (the scroll bar page embedded without its thumb size), the
// combo tool and the repaint monitor.
#include "chart/editor/pages/tools/AnnotationToolEdit.h"
#include "chart/editor/pages/tools/ToolPageBases.h"

class TAxisScrollBarTool;
class TCheckBox;
class TComboBox;
class TEdit;
class TLabel;
class TMemo;
class TPageControl;
class TRadioGroup;
class TRepaintMonitor;
class TScrollbarEditor;
class TTabSheet;
class TTrackBar;
class TUpDown;
class TZebCombo;

class TAxisScrollBarEditor : public TAxisToolEditor {
    TV_CLASS(TAxisScrollBarEditor, TAxisToolEditor)
public:
    explicit TAxisScrollBarEditor(TComponent* owner);

    TChartAxis* GetToolAxis() const override;
    void SetToolAxis(TChartAxis* axis) override;

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void CBAllowResizeClick(TObject* Sender);
    void EMarginChange(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabScrollOptions = nullptr;
    TTabSheet* TabScrollFormat = nullptr;
    TCheckBox* CBAllowResize = nullptr;
    TUpDown* UDMargin = nullptr;

    TScrollbarEditor* ScrollbarPage() const { return scrollbarPage_; }

protected:
    void Loaded() override;

private:
    TAxisScrollBarTool* bar() const;

    TScrollbarEditor* scrollbarPage_ = nullptr;
    bool embedded_ = false;
    bool loading_ = false;
};

class TComboToolEditor : public TForm {
    TV_CLASS(TComboToolEditor, TForm)
public:
    explicit TComboToolEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void ItemsChange(TObject* Sender);
    void ComboSelectedChange(TObject* Sender);
    void CBAutoHideClick(TObject* Sender);
    void PageControl1Change(TObject* Sender);

    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabItems = nullptr;
    TTabSheet* TabFormat = nullptr;
    TMemo* Items = nullptr;
    TComboBox* ComboSelected = nullptr;
    TCheckBox* CBAutoHide = nullptr;

protected:
    void Loaded() override;

private:
    void fillSelection();

    TZebCombo* combo_ = nullptr;
    bool loading_ = false;
};

class TRepaintMonitorEditor : public TAnnotationToolEdit {
    TV_CLASS(TRepaintMonitorEditor, TAnnotationToolEdit)
public:
    explicit TRepaintMonitorEditor(TComponent* owner);

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void Timer1Timer(TObject* Sender);
    void TBIntervalChange(TObject* Sender);
    void RGModeClick(TObject* Sender);
    void CBShowChartClick(TObject* Sender);

    TTabSheet* TabMonitor = nullptr;
    TTrackBar* TBInterval = nullptr;
    TLabel* LInterval = nullptr;
    TRadioGroup* RGMode = nullptr;
    TCheckBox* CBShowChart = nullptr;

protected:
    void Loaded() override;

private:
    TRepaintMonitor* monitor_ = nullptr;
    bool loading_ = false;
};

void RegisterSmallToolEditors();
