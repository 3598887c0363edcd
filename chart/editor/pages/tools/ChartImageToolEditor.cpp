#include "chart/editor/pages/tools/ChartImageToolEditor.h"

#include "chart/canvas/ZebPicture.h"
#include "chart/core/ControlRoutines.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorRoutines.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/pages/tools/ToolPageRoutines.h"
#include "chart/tools/SeriesAreaTools.h"
#include "platform/classes/Published.h"
#include "platform/forms/Buttons.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/FormComponents.h"
#include "platform/forms/PageControl.h"
#include "platform/graphics/Graphic.h"

TV_PUBLISHED(TChartImageToolEditor)
{
    Method("FormShow", &TChartImageToolEditor::FormShow);
    Method("Button1Click", &TChartImageToolEditor::Button1Click);
    Method("Button2Click", &TChartImageToolEditor::Button2Click);
    Method("BSaveClick", &TChartImageToolEditor::BSaveClick);
    Method("PageControl1Change", &TChartImageToolEditor::PageControl1Change);
}

TChartImageToolEditor::TChartImageToolEditor(TComponent* owner) : TSeriesToolEditor(owner, nullptr)
{
    InitDerivedPage("TChartImageToolEditor");
}

void TChartImageToolEditor::Loaded()
{
    TSeriesToolEditor::Loaded();
    TChartImageToolEditorControls::FindControls(*this);
}

void TChartImageToolEditor::FormShow(TObject* Sender)
{
    TSeriesToolEditor::FormShow(Sender);
    image_ = dynamic_cast<TChartImageTool*>(tool_);
    if (image_) refreshImage();
}

void TChartImageToolEditor::refreshImage()
{
    clears_ = image_->Picture()->HasGraphic();
    Button1->SetCaption(clears_ ? "Clea&r" : "B&rowse...");
    if (clears_)
        Image1->Picture()->Assign(image_->Picture());
    else
        Image1->Picture()->Assign(nullptr);
    BSave->SetEnabled(clears_);
}

void TChartImageToolEditor::Button1Click(TObject*)
{
    if (!image_) return;
    if (clears_) {
        image_->SetPicture(nullptr);
        image_->InvalidateChart();
    } else {
        const String file = SelectPictureFile(this);
        if (file.empty()) return;
        image_->Picture()->LoadFromFile(file);
        image_->InvalidateChart();
    }
    refreshImage();
}

void TChartImageToolEditor::Button2Click(TObject*)
{
    if (image_ && EditPictureFilters(this, image_->Picture())) image_->InvalidateChart();
}

void TChartImageToolEditor::BSaveClick(TObject*)
{
    if (image_ && image_->Picture()->HasGraphic()) SaveGraphicAs(this, *image_->Picture()->Graphic());
}

void TChartImageToolEditor::PageControl1Change(TObject*)
{
    if (image_ && PageControl1->ActivePage() == TabBorder) EmbedPenTabOnce(*TabBorder, image_->Pen());
}

void RegisterChartImageToolEditor() { RegisterInControlGroup(TChartImageToolEditor::StaticClass()); }
