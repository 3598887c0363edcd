#pragma once
// The print preview of a chart: the page with the chart on it, the printer, the orientation, the
// chart's print margins in percent, the print detail, and printing. The chart editor embeds it as
// its Print page (the chart in Tag, Close hidden); it also stands alone as a modal dialog.
#include <memory>

#include "chart/editor/ChartPreview.form.h"
#include "chart/editor/MarginControls.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Types.h"

class TCustomZebPanel;
class TPrinterSetupDialog;
class TPropertyBindings;
class TZebPreviewPanel;

// The registry key an older version kept the dialog's placement under (moved on first opening).
extern const char* const OldPrintPreviewRegistryKey;

class TChartPreview : public TForm, public TChartPreviewControls {
    TV_CLASS(TChartPreview, TForm)
public:
    explicit TChartPreview(TComponent* owner);

    TCustomZebPanel* Chart() const;
    TZebPreviewPanel* PreviewPanel() const { return ZebPreviewPanel1; }
    // The page's margins to the edits, without turning proportional printing off.
    void RefreshMargins();

    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void CBPrintersChange(TObject* Sender);
    void BSetupPrinterClick(TObject* Sender);
    void BPrintClick(TObject* Sender);
    void OrientationClick(TObject* Sender);
    void ResolutionChange(TObject* Sender);
    void ShowMarginsClick(TObject* Sender);
    void BResetClick(TObject* Sender);
    void CBPropClick(TObject* Sender);
    void CBPrintPanelClick(TObject* Sender);
    void Button1Click(TObject* Sender);
    // Collapses or expands the margins section.
    void TriUpClick(TObject* Sender);

    TZebPreviewPanel* ZebPreviewPanel1 = nullptr;

protected:
    void Loaded() override;

private:
    void fillPrinters();
    TPrinterSetupDialog* setupDialog_ = nullptr;  // owned as a component
    TPropertyBindings* page_ = nullptr;  // the preview panel's own options
    void marginsChanged(TObject* sender, bool disableProportional, TRect& margins);
    void changeMargin(int side, int value);
    void repaintPage();

    std::unique_ptr<TMarginControls> margins_;
    TRect openingMargins_{};
    bool settingProportional_ = false;
};

void RegisterChartPreview();
